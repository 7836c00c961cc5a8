/*
 * Serves a shared CncText to a list view, turning a line's UTF-8 bytes into a string only when
 * that row is asked for.
 */
#include "cnc/CncLinesModel.h"

#include <limits>

void CCncLinesModel::SetText(std::shared_ptr<const CncText> text)
{
    beginResetModel();
    // A null text becomes an empty one, so m_text is never null when rowCount and data read it.
    m_text = text ? std::move(text) : std::make_shared<CncText>();
    endResetModel();
}

int CCncLinesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    // A list view counts rows in int; a text this long was refused when read.
    return static_cast<int>(std::min<std::size_t>(m_text->LineCount(), std::numeric_limits<int>::max()));
}

QVariant CCncLinesModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= m_text->LineCount()) {
        return {};
    }
    const std::string_view line = m_text->Line(static_cast<std::size_t>(index.row()));
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}
