// Shared main of the test executables: a widget application on the offscreen platform and
// the pt-BR number format, so no test depends on the machine's display, locale or zone.
#include "platform/core/FormatSettings.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "UTC", 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(ptBR);
    zelta::FormatSettings::current() = zelta::FormatSettings::fromLocale(ptBR);
    return RUN_ALL_TESTS();
}
