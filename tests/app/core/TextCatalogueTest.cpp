#include "app/core/AppTexts.h"
#include "app/core/CommTexts.h"
#include "app/core/UiLanguage.h"

#include <QFile>
#include <QTranslator>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<const CTextCatalogue*> AllCatalogues()
{
    return {&AppTexts(), &CommTexts()};
}

// Leaves the process in English whatever a test installed.
class TextCatalogueTest : public ::testing::Test
{
protected:
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }
};

TEST_F(TextCatalogueTest, EntriesAreWellFormed)
{
    std::map<int, std::string> englishById;
    for (const CTextCatalogue* catalogue : AllCatalogues()) {
        SCOPED_TRACE(catalogue->Context());
        std::set<int> ids;
        for (const TextEntry& entry : catalogue->Entries()) {
            SCOPED_TRACE(entry.id);
            EXPECT_TRUE(ids.insert(entry.id).second) << "id listed twice";
            ASSERT_NE(entry.source.text, nullptr);
            EXPECT_STRNE(entry.source.text, "");
            // The disambiguation is what keeps one message per id in the .ts.
            EXPECT_EQ(std::string(entry.source.comment), std::to_string(entry.id));
            // One string table: an id means the same text in every subsystem.
            const auto [known, inserted] = englishById.emplace(entry.id, entry.source.text);
            EXPECT_TRUE(inserted || known->second == entry.source.text);
        }
    }
}

TEST_F(TextCatalogueTest, EnglishIsTheSourceText)
{
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::English)));
    EXPECT_EQ(CommTexts().Text(31031), QStringLiteral("Normal communication!"));
    EXPECT_EQ(CommTexts().Text(57362), QStringLiteral("Test Result"));
    EXPECT_EQ(AppTexts().Text(31140), QStringLiteral("Read the communication parameter Settings failure!"));
}

TEST_F(TextCatalogueTest, EveryEntryHasAChineseTranslation)
{
    ASSERT_TRUE(QFile::exists(TranslationResource(0))) << "the translation is not embedded";
    QTranslator translator;
    ASSERT_TRUE(translator.load(TranslationResource(0)));
    for (const CTextCatalogue* catalogue : AllCatalogues()) {
        for (const TextEntry& entry : catalogue->Entries()) {
            const QString chinese =
                translator.translate(catalogue->Context(), entry.source.text, entry.source.comment);
            EXPECT_FALSE(chinese.isEmpty()) << catalogue->Context() << " " << entry.id << " is untranslated";
        }
    }
}

TEST_F(TextCatalogueTest, ChineseLanguagesShowChineseTexts)
{
    struct Expected
    {
        const CTextCatalogue& catalogue;
        int id;
        const char* chinese;
    };
    const std::vector<Expected> expected = {
        {CommTexts(), 31031, "通信正常！"},
        {CommTexts(), 57362, "测试结果"},
        {AppTexts(), 31114, "终端"},
    };
    for (int language : {static_cast<int>(UiLanguage::SimplifiedChinese),
                         static_cast<int>(UiLanguage::TraditionalChinese)}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(InstallUiLanguage(language));
        for (const Expected& e : expected)
            EXPECT_EQ(e.catalogue.Text(e.id), QString::fromUtf8(e.chinese)) << e.id;
    }
    // Back to English: the Chinese translator is gone, not stacked.
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::English)));
    EXPECT_EQ(CommTexts().Text(31031), QStringLiteral("Normal communication!"));
}

TEST_F(TextCatalogueTest, UnknownLanguageValuesMeanEnglish)
{
    for (int language : {1, 3, -1}) {
        EXPECT_TRUE(TranslationResource(language).isEmpty()) << language;
        ASSERT_TRUE(InstallUiLanguage(language));
        EXPECT_EQ(CommTexts().Text(31032), QStringLiteral("Communication exception!"));
    }
}

TEST_F(TextCatalogueTest, UnknownIdShowsAMarker)
{
    EXPECT_FALSE(CommTexts().Contains(31025)) << "the welcome lines belong to the terminal";
    EXPECT_EQ(CommTexts().Text(31025), MissingText(31025));
    EXPECT_TRUE(MissingText(31025).contains(QStringLiteral("31025")));
    ASSERT_TRUE(InstallUiLanguage(0));
    EXPECT_EQ(AppTexts().Text(-5), MissingText(-5));
}

} // namespace
