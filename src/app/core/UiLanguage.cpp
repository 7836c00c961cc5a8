/*
 * Keeps at most one application translator and one toolkit translator installed. The pair lives in
 * a function-local static, so each InstallUiLanguage call removes the previous pair before it
 * loads the next. Both Chinese settings load the same files.
 */
#include "app/core/UiLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

bool UsesChinese(int language)
{
    return language == static_cast<int>(UiLanguage::SimplifiedChinese) ||
           language == static_cast<int>(UiLanguage::TraditionalChinese);
}

struct InstalledTranslators
{
    std::unique_ptr<QTranslator> application;
    std::unique_ptr<QTranslator> toolkit;

    void Remove()
    {
        // Each translator is taken out of the application's list and then freed. Empty slots are
        // skipped, so Remove can run again with nothing installed.
        for (std::unique_ptr<QTranslator>* translator : {&application, &toolkit}) {
            if (*translator) {
                QCoreApplication::removeTranslator(translator->get());
                translator->reset();
            }
        }
    }
};

InstalledTranslators& Installed()
{
    static InstalledTranslators installed;
    return installed;
}

std::unique_ptr<QTranslator> LoadTranslator(const QString& file, const QString& directory = QString())
{
    auto translator = std::make_unique<QTranslator>();
    // A file that fails to load is never installed; the caller gets null and that slot stays
    // empty.
    if (!translator->load(file, directory))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace

QString TranslationResource(int language)
{
    return UsesChinese(language) ? QStringLiteral(":/i18n/veruda_zh_CN.qm") : QString();
}

bool InstallUiLanguage(int language)
{
    InstalledTranslators& installed = Installed();
    installed.Remove();
    if (!UsesChinese(language))
        return true;
    installed.application = LoadTranslator(TranslationResource(language));
    // Qt's own texts are a nicety: a machine without them keeps English buttons.
    installed.toolkit =
        LoadTranslator(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return installed.application != nullptr;
}
