// Qt's own texts follow the dispatcher's language: a file dialog's strings in Portuguese,
// Spanish and English, switching with each change, and gone with the object that loaded them.
#include "platform/i18n/QtTranslations.h"

#include "platform/i18n/LangDispatcher.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// A text of Qt's file dialog as Qt would show it now.
QString saveAs() {
    return QCoreApplication::translate("QFileDialog", "Save As");
}

TEST(QtTranslations, QtsOwnTextsFollowTheActiveLanguage) {
    ASSERT_EQ(saveAs(), QStringLiteral("Save As")) << "no translator before";
    zi18n::LangDispatcher dispatcher(
        nullptr, QStringLiteral("d"),
        {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});
    auto *qt = new zi18n::QtTranslations(
        &dispatcher, {QStringLiteral("pt_BR"), QStringLiteral("es"), QStringLiteral("en")});
    const struct {
        int language;
        QString locale; // loaded afterwards
        QString text;
    } steps[] = {
        {1, QStringLiteral("pt_BR"), QStringLiteral("Salvar como")},
        {2, QStringLiteral("es"), QStringLiteral("Guardar como")},
        {3, QString(), QStringLiteral("Save As")}, // Qt's English file holds nothing to install
        {1, QStringLiteral("pt_BR"), QStringLiteral("Salvar como")},
        {7, QString(), QStringLiteral("Save As")}, // no such language: Qt's own English
    };
    EXPECT_EQ(qt->loadedLocale(), QStringLiteral("pt_BR")) << "the active language from the start";
    for (const auto &step : steps) {
        dispatcher.setActiveLanguage(step.language);
        EXPECT_EQ(qt->loadedLocale(), step.locale) << step.language;
        EXPECT_EQ(saveAs(), step.text) << step.language;
    }
    dispatcher.setActiveLanguage(2);
    delete qt;
    EXPECT_EQ(saveAs(), QStringLiteral("Save As")) << "the translator left with its object";
}

} // namespace
