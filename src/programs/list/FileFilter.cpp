/*
 * Converts a pipe-separated filter into Qt's ";;"-joined form, one Qt filter per description and
 * pattern pair, and leaves out pairs whose patterns are blank.
 */
#include "programs/list/FileFilter.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QString WithoutPatternSuffix(QString description)
{
    // Removes one trailing parenthesised group, so "All(*.*)" becomes "All" before the converted
    // patterns are added back.
    static const QRegularExpression suffix(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    return description.remove(suffix);
}

QString QtPatterns(const QString& patterns)
{
    QStringList result;
    for (QString pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        pattern = pattern.trimmed();
        result << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    return result.join(QLatin1Char(' '));
}

} // namespace

QString QtFileFilter(const QString& pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken two at a time, so the empty part left after a trailing "|" has no partner
    // and never becomes a filter.
    for (qsizetype at = 0; at + 1 < parts.size(); at += 2) {
        if (parts[at + 1].trimmed().isEmpty())
            continue;
        filters << WithoutPatternSuffix(parts[at]) + QStringLiteral(" (") + QtPatterns(parts[at + 1]) +
                       QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}
