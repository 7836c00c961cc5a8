/*
 * Runs the shared well-formedness and translation checks on both the compensation and the motor
 * text catalogues; the fixture restores English after each test.
 */
#include "compensation/CompensationTexts.h"

#include "app/core/UiLanguage.h"
#include "motors/MotorTexts.h"
#include "support/CatalogueChecks.h"

#include <gtest/gtest.h>

namespace {

class WindowTextsTest : public ::testing::Test
{
protected:
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }
};

TEST_F(WindowTextsTest, CompensationAndMotorTextsAreWellFormedAndTranslated)
{
    for (const CTextCatalogue* catalogue : {&CompensationTexts(), &MotorTexts()}) {
        ExpectWellFormed(*catalogue);
        ExpectTranslated(*catalogue);
    }
}

} // namespace
