#pragma once

#include <QObject>
#include <QString>
#include <mutex>

// A button caption that both the window's thread and a homing worker write
// and that the window's thread compares to know whether homing runs. Setting
// it from any thread is safe; the window follows it through the queued
// changed signal.
class CButtonCaption : public QObject
{
    Q_OBJECT

public:
    explicit CButtonCaption(QString caption, QObject* parent = nullptr);

    QString Get() const;
    void Set(const QString& caption);

signals:
    void changed(const QString& caption);

private:
    mutable std::mutex m_mutex;
    QString m_caption;
};
