/*
 * Checks the program list text table against the translation resource for language 0. Every id
 * must appear once, and its source comment must equal the id. Each entry needs a non-empty
 * translation that ends in CR LF exactly when the source does. Installing a UI language then
 * changes what Text returns, and installing English afterwards changes it back.
 */
#include "programs/list/ProgramListTexts.h"

#include "app/core/UiLanguage.h"

#include <QTranslator>
#include <gtest/gtest.h>
#include <set>
#include <string>

TEST(ProgramListTexts, EveryEntryIsListedOnceAndTranslated)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(TranslationResource(0)));
    std::set<int> ids;
    for (const TextEntry& entry : ProgramListTexts().Entries()) {
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
        EXPECT_EQ(std::string(entry.source.comment), std::to_string(entry.id));
        const QString chinese =
            translator.translate("ProgramListTexts", entry.source.text, entry.source.comment);
        EXPECT_FALSE(chinese.isEmpty()) << entry.id << " is untranslated";
        // Texts ending in a line break keep it in either language.
        EXPECT_EQ(chinese.endsWith(QStringLiteral("\r\n")),
                  QString::fromUtf8(entry.source.text).endsWith("\r\n"))
            << entry.id;
    }
}

TEST(ProgramListTexts, ChineseIsShownOnceInstalled)
{
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::SimplifiedChinese)));
    EXPECT_EQ(ProgramListTexts().Text(31204), QStringLiteral("运动程序"));
    EXPECT_EQ(ProgramListTexts().Text(31128), QStringLiteral("下载成功！\r\n"));
    // Switching back to English leaves later tests in the same process with English texts.
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::English)));
    EXPECT_EQ(ProgramListTexts().Text(31204), QStringLiteral("Motor program"));
}
