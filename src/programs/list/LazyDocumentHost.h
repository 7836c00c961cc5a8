#pragma once

#include "programs/list/DocumentHost.h"

#include <memory>

// The editor documents reached through a host that arrives later: the list
// pane is made with the main window, the editors right after it. Until the
// host is set nothing opens and there is no active editor.
class CLazyDocumentHost : public IDocumentHost
{
public:
    void SetHost(IDocumentHost* host) { m_host = host; }
    void Own(std::unique_ptr<IDocumentHost> host)
    {
        m_owned = std::move(host);
        m_host = m_owned.get();
    }
    IDocumentHost* Host() const { return m_host; }

    bool ActivateEditor(const QString& title, bool ignoreMarker) override
    {
        return m_host != nullptr && m_host->ActivateEditor(title, ignoreMarker);
    }
    void SetActiveBytes(const std::string& bytes) override
    {
        if (m_host != nullptr)
            m_host->SetActiveBytes(bytes);
    }
    void NewEditor(const QString& title, const std::string& bytes, int caretLine = 0) override
    {
        if (m_host != nullptr)
            m_host->NewEditor(title, bytes, caretLine);
    }
    bool OpenPlcDocument(const QString& path, PlcFile file) override
    {
        return m_host != nullptr && m_host->OpenPlcDocument(path, file);
    }
    std::optional<std::string> ActiveBytes() const override
    {
        return m_host != nullptr ? m_host->ActiveBytes() : std::nullopt;
    }
    bool SaveIfModified(const QString& path) override
    {
        return m_host == nullptr || m_host->SaveIfModified(path);
    }
    void ReloadFromFile(const QString& path) override
    {
        if (m_host != nullptr)
            m_host->ReloadFromFile(path);
    }

private:
    std::unique_ptr<IDocumentHost> m_owned;
    IDocumentHost* m_host = nullptr;
};
