// A small table on "Data_Base" (the Oracle dialect, as the dialogs meet it in the library) and
// the means to drive a lookup dialog inside its own modal loop: the steps run once the dialog
// is active, and the dialog is cancelled afterwards if the steps left it open, so a failing step
// never leaves a test waiting.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

class LookupFixture : public testing::Test {
protected:
    // Seven people; the names carry the characters a search must take as data: an apostrophe,
    // a '%' and a '_', accented capitals, and cases that differ only in case.
    static constexpr const char *kPeople = "SELECT CODIGO, NOME, CIDADE FROM PESSOA";

    LookupFixture() {
        app.setOnException([this](QObject *, const std::exception &error) {
            errors << QString::fromUtf8(error.what());
            cursorAtError = QApplication::overrideCursor() != nullptr;
        });
    }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.setAliasName(QStringLiteral("Data_Base"));
        db.setDriverName(QStringLiteral("SQLITE"));
        db.setParams({QStringLiteral("DATABASE=") + dir.filePath(QStringLiteral("t.db")),
                      QStringLiteral("CREATE DATABASE=YES")});
        exec("CREATE TABLE PESSOA (CODIGO NUMBER(6) NOT NULL, NOME VARCHAR2(40), "
             "CIDADE VARCHAR2(40))");
        const char *rows[] = {
            "1, 'ANA SILVA', 'Curitiba'",      "2, 'ana souza', 'São Paulo'",
            "3, 'JOÃO D''ÁVILA', 'Joinville'", "4, 'MARIA 50%', 'Curitiba'",
            "5, 'MARIA_X', 'Londrina'",        "6, 'Bruno', NULL",
            "7, 'Carla Souza', 'Maringá'",
        };
        for (const char *row : rows) {
            exec(QStringLiteral("INSERT INTO PESSOA (CODIGO, NOME, CIDADE) VALUES (%1)")
                     .arg(QString::fromUtf8(row)));
        }
    }

    void exec(const QString &sql) {
        zdb::Query q;
        q.setAliasName(QStringLiteral("Data_Base"));
        q.sql().add(sql);
        q.execSql();
    }

    // Arms `steps` to run inside the next modal dialog of type F, then calls `open`, which
    // shows it. Returns whether the steps ran.
    template <typename F>
    bool drive(const std::function<void(F &)> &steps, const std::function<void()> &open) {
        bool reached = false;
        ztest::whenModal<F>([&](F *shown) {
            reached = true;
            QApplication::setActiveWindow(shown);
            if (QTest::qWaitForWindowActive(shown)) {
                steps(*shown);
            } else {
                ADD_FAILURE() << "the lookup dialog never became active";
            }
            if (shown->isVisible()) {
                shown->reject();
            }
        });
        open();
        return reached;
    }

    // The values of column `column` (0-based) of the query's rows, in order, as text.
    static QStringList column(zdb::Query &q, int column) {
        QStringList out;
        if (!q.active()) {
            return out;
        }
        for (int r = 0; r < q.recordCount(); ++r) {
            out << q.field(column).asStringAt(r);
        }
        return out;
    }

    static QWidget *focused() { return QApplication::focusWidget(); }

    zui::Application app;
    QStringList errors;         // what reached the application's exception handler
    bool cursorAtError = false; // whether the hourglass was still up when the error arrived
    QTemporaryDir dir;
    zdb::Database db;
};
