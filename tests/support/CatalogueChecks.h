#pragma once

#include "app/core/AppTexts.h"
#include "app/core/TextCatalogue.h"
#include "app/core/UiLanguage.h"

#include <QFile>
#include <QTranslator>
#include <gtest/gtest.h>
#include <set>
#include <string>

// Each id listed once, with a text and the id as its disambiguation (that is
// what keeps one message per id in the .ts). An id the application's own
// texts list too means the same text there: one string table for every area.
inline void ExpectWellFormed(const CTextCatalogue& catalogue)
{
    SCOPED_TRACE(catalogue.Context());
    std::set<int> ids;
    for (const TextEntry& entry : catalogue.Entries()) {
        SCOPED_TRACE(entry.id);
        EXPECT_TRUE(ids.insert(entry.id).second) << "id listed twice";
        ASSERT_NE(entry.source.text, nullptr);
        EXPECT_STRNE(entry.source.text, "");
        EXPECT_EQ(std::string(entry.source.comment), std::to_string(entry.id));
        if (const TextEntry* shared = AppTexts().Find(entry.id); shared != nullptr && shared != &entry) {
            EXPECT_STREQ(entry.source.text, shared->source.text);
        }
    }
}

// Every entry has its Simplified Chinese in the embedded translation.
inline void ExpectTranslated(const CTextCatalogue& catalogue)
{
    ASSERT_TRUE(QFile::exists(TranslationResource(0))) << "the translation is not embedded";
    QTranslator translator;
    ASSERT_TRUE(translator.load(TranslationResource(0)));
    for (const TextEntry& entry : catalogue.Entries()) {
        const QString chinese =
            translator.translate(catalogue.Context(), entry.source.text, entry.source.comment);
        EXPECT_FALSE(chinese.isEmpty()) << catalogue.Context() << " " << entry.id << " is untranslated";
    }
}
