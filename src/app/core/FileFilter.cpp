/*
 * Turns the catalogues' "description|patterns|..." text into Qt's filter form. QtFileFilter walks
 * the '|' parts in pairs. PatternsOf normalises each pattern list, DescriptionOf strips the
 * trailing pattern copy from the description, and the finished filters are joined with ";;".
 */
#include "app/core/FileFilter.h"

#include <QStringList>

namespace {

// "*.txt; *.*;" gives "*.txt *": each part is trimmed, blank parts are dropped, and the rest are
// joined with spaces.
QString PatternsOf(const QString& patterns)
{
    QStringList list;
    for (QString pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        pattern = pattern.trimmed();
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
        if (!pattern.isEmpty())
            list << pattern;
    }
    return list.join(QLatin1Char(' '));
}

QString DescriptionOf(QString description)
{
    description = description.trimmed();
    if (!description.endsWith(QLatin1Char(')')))
        return description;
    // open > 0 keeps whole a description that is nothing but a group, such as "(*.txt)".
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    // Only a plain group at the end is the patterns' copy: "Data (a(b))"
    // names something else.
    if (open > 0 && description.indexOf(QLatin1Char(')'), open) == description.size() - 1)
        description = description.left(open).trimmed();
    return description;
}

} // namespace

QString QtFileFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // i + 1 < size stops at the last full pair, so the empty part after a trailing '|' and a
    // description without patterns are ignored: "A|*.a|" splits into three parts and yields one
    // filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = PatternsOf(parts[i + 1]);
        if (patterns.isEmpty())
            continue;
        filters << DescriptionOf(parts[i]) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}
