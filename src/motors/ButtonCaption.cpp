/*
 * Keeps one caption behind a mutex: Get copies it under the lock, and Set stores it there, then
 * emits changed after releasing the lock.
 */
#include "motors/ButtonCaption.h"

CButtonCaption::CButtonCaption(QString caption, QObject* parent)
    : QObject(parent), m_caption(std::move(caption))
{
}

QString CButtonCaption::Get() const
{
    std::lock_guard lock(m_mutex);
    return m_caption;
}

void CButtonCaption::Set(const QString& caption)
{
    {
        std::lock_guard lock(m_mutex);
        m_caption = caption;
    }
    emit changed(caption);
}
