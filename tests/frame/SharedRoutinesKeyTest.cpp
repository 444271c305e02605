// What the shared routines decide without the database: the text a key is bound as, the
// company name for "all companies", and the shared globals at load and unload.
#include "frame/SharedRoutines.h"
#include "platform/core/FormatSettings.h"
#include "support/QtPrinters.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

TEST(SharedRoutines, KeyToTextAsTheSystemConvertsVariants) {
    zelta::FormatSettingsGuard guard;
    zelta::FormatSettings::current().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    struct Case {
        const char *name;
        QVariant key;
        const char *text;
    } cases[] = {
        {"integer", QVariant(12345), "12345"},
        {"integral float", QVariant(12345.0), "12345"},
        {"float with the process's decimal separator", QVariant(1.5), "1,5"},
        {"negative float", QVariant(-0.25), "-0,25"},
        {"text as it is", QVariant(QStringLiteral("AB'C")), "AB'C"},
        {"date", QVariant(QDate(2024, 3, 9)), "09/03/2024"},
        {"date-time at midnight", QVariant(QDateTime(QDate(2024, 3, 9), QTime(0, 0))),
         "09/03/2024"},
        {"date-time", QVariant(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7))),
         "09/03/2024 14:05:07"},
        {"null", QVariant(), ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(keyToText(c.key), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST(SharedRoutines, CompanyCodeZeroOrBelowMeansAllWithoutTheDatabase) {
    // No connection component exists here: touching the database would throw.
    EXPECT_EQ(GetNomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(GetNomeEmpresa(-3), QStringLiteral("<Todas>"));
    EXPECT_EQ(GetNomeEmpresa(-0.5), QStringLiteral("<Todas>"));
}

TEST(SharedRoutines, GlobalsAtLoadAndUnload) {
    vNomeFormularioAtivo = QStringLiteral("F_Algum");
    vFormularioCriado = true;
    finalizeSharedRoutines();
    EXPECT_TRUE(vNomeFormularioAtivo.isEmpty());
    EXPECT_TRUE(vFormularioCriado) << "left as it is at unload";
    initializeSharedRoutines();
    EXPECT_FALSE(vFormularioCriado);
}

} // namespace
