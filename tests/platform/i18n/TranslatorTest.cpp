// Dispatcher and translators: linking by name, retranslating every linked form on a change of
// language, numbers outside the list, forms that go away, message-box texts.
#include "platform/i18n/Translator.h"

#include "platform/i18n/LangDispatcher.h"
#include "platform/ui/MessageDlgTexts.h"
#include "support/QtPrinters.h"

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QStringList kLanguages{"Portuguese", "Spanish", "English"};
const QString kLink = QStringLiteral("DataModule_Teste.siLangDispatcher_Main");

// A form with one button, translated as the print forms are.
struct TestForm {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QToolButton *sair = new QToolButton(form.get());
    zi18n::Translator *lang = new zi18n::Translator(form.get(), "siLang_F_Teste", kLanguages);

    TestForm() {
        form->setObjectName("F_Teste");
        sair->setObjectName("B_Sair");
        lang->addText({}, "windowTitle", {"Relatorio", "Reporte", "Report"});
        lang->addText("B_Sair", "text", {"&Sair", "&Salir", "E&xit"});
        lang->addText("B_Sair", "toolTip",
                      {"Fechar a janela", "Cierre la ventana", "Close the window"});
        lang->addText("B_Ausente", "text", {"a", "b", "c"}); // no such control: skipped
    }
    QStringList texts() const { return {form->windowTitle(), sair->text(), sair->toolTip()}; }
};

class TranslatorTest : public testing::Test {
protected:
    QObject module;
    zi18n::LangDispatcher *dispatcher =
        new zi18n::LangDispatcher(&module, "siLangDispatcher_Main", kLanguages);
    void SetUp() override { dispatcher->setLinkName(kLink); }
    void TearDown() override { zui::MessageDlgTexts::setCurrent(zui::MessageDlgTexts::english()); }
};

TEST_F(TranslatorTest, LinkedFormsTakeTheActiveLanguageAndFollowEveryChange) {
    EXPECT_EQ(dispatcher->activeLanguage(), 1);
    dispatcher->setActiveLanguage(2);
    TestForm first;
    ASSERT_TRUE(first.lang->setDispatcherName(kLink));
    EXPECT_EQ(first.texts(), (QStringList{"Reporte", "&Salir", "Cierre la ventana"}))
        << "a form created after the choice starts in that language";

    TestForm second;
    ASSERT_TRUE(second.lang->setDispatcherName(kLink));
    dispatcher->setActiveLanguage(3);
    const QStringList english{"Report", "E&xit", "Close the window"};
    EXPECT_EQ(first.texts(), english);
    EXPECT_EQ(second.texts(), english);

    dispatcher->setActiveLanguage(1);
    EXPECT_EQ(second.texts(), (QStringList{"Relatorio", "&Sair", "Fechar a janela"}));
}

TEST_F(TranslatorTest, NumbersOutsideTheListAreKeptButChangeNoText) {
    TestForm form;
    ASSERT_TRUE(form.lang->setDispatcherName(kLink));
    dispatcher->setActiveLanguage(2);
    for (int outside : {0, 4, -1}) {
        dispatcher->setActiveLanguage(outside);
        EXPECT_EQ(dispatcher->activeLanguage(), outside);
        EXPECT_EQ(form.lang->activeLanguage(), outside);
        EXPECT_EQ(form.texts(), (QStringList{"Reporte", "&Salir", "Cierre la ventana"}));
    }
}

TEST_F(TranslatorTest, FormsThatGoAwayAreUnlinkedAndUnknownNamesLinkNothing) {
    auto form = std::make_unique<TestForm>();
    ASSERT_TRUE(form->lang->setDispatcherName(kLink));
    EXPECT_EQ(dispatcher->translators().size(), 1);
    form.reset();
    EXPECT_TRUE(dispatcher->translators().isEmpty());
    dispatcher->setActiveLanguage(2); // must not touch the freed translator

    TestForm orphan;
    EXPECT_FALSE(orphan.lang->setDispatcherName("DataModule_Outro.siLangDispatcher_Main"));
    EXPECT_EQ(orphan.lang->dispatcher(), nullptr);

    // A dispatcher freed before its forms leaves them unlinked, not dangling.
    TestForm survivor;
    ASSERT_TRUE(survivor.lang->setDispatcherName(kLink));
    delete dispatcher;
    EXPECT_EQ(survivor.lang->dispatcher(), nullptr);
    EXPECT_EQ(zi18n::LangDispatcher::find(kLink), nullptr);
}

TEST_F(TranslatorTest, ATranslatorCarryingMessageTextsSwitchesThem) {
    TestForm plain;
    TestForm print;
    print.lang->setCarriesMessageDlgTexts(true);
    ASSERT_TRUE(plain.lang->setDispatcherName(kLink));
    dispatcher->setActiveLanguage(2);
    EXPECT_EQ(zui::MessageDlgTexts::current().yes, QStringLiteral("&Yes"))
        << "only a translator that carries them changes message boxes";
    ASSERT_TRUE(print.lang->setDispatcherName(kLink));
    EXPECT_EQ(zui::MessageDlgTexts::current().yes, QStringLiteral("&Sí"));
    dispatcher->setActiveLanguage(1);
    EXPECT_EQ(zui::MessageDlgTexts::current().warning, QStringLiteral("Warning"));
}

} // namespace
