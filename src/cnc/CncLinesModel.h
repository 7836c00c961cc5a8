#pragma once

#include "cnc/CncText.h"

#include <QAbstractListModel>
#include <memory>

// The lines of a CNC text for a list view: rows are made as they are shown,
// so a million lines list at once.
class CCncLinesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void SetText(std::shared_ptr<const CncText> text);
    const std::shared_ptr<const CncText>& Text() const { return m_text; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const CncText> m_text = std::make_shared<CncText>();
};
