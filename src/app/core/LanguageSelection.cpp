/*
 * Sets the English flag from the tool settings' language, then installs that language's interface
 * texts and returns whether that succeeded.
 */
#include "app/core/LanguageSelection.h"

#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/UiLanguage.h"

bool SelectUiLanguage(CAppContext& context)
{
    const int language = context.ToolSettings().language;
    context.SetEnglish(language == CToolSettings::kEnglish);
    return InstallUiLanguage(language);
}
