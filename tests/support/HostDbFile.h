// A host database in a temporary file for tests: the host schema and its seed data, no demo
// data, and a connection of the host's own (the C interface) to prepare rows, inject faults
// and look at what the code under test left behind.
#pragma once

#include "hostdb/schema/HostDatabase.h"
#include "platform/db/zelta_db.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ztest {

class HostDbFile {
public:
    static constexpr const char *kRolePassword = "TESTE0ROLE0PASSWORD0123456789";

    explicit HostDbFile(const QString &user = QStringLiteral("DEMO")) {
        path_ = dir_.filePath(QStringLiteral("host.sqlite"));
        hostdb::HostDatabase::createFile(path_, QString::fromLatin1(kRolePassword));
        // Each statement commits, as the host's own connection does.
        const QByteArray params =
            ("DATABASE=" + path_ + "\nUSER NAME=" + user + "\nSQLPASSTHRU MODE=SHARED AUTOCOMMIT")
                .toUtf8();
        char err[512] = {};
        handle_ = zdb_connect("SQLITE", params.constData(), err, sizeof err);
        if (handle_ == nullptr) {
            throw std::runtime_error(err);
        }
    }
    ~HostDbFile() { zdb_disconnect(handle_); }
    HostDbFile(const HostDbFile &) = delete;
    HostDbFile &operator=(const HostDbFile &) = delete;

    const QString &path() const { return path_; }
    zdb_connection *handle() const { return handle_; }

    // Runs a statement with text parameters :p1, :p2, ... in order.
    void exec(const char *sql, const QStringList &values = {}) {
        std::vector<std::string> names, texts;
        for (qsizetype i = 0; i < values.size(); ++i) {
            names.push_back("p" + std::to_string(i + 1));
            texts.push_back(values.at(i).toStdString());
        }
        std::vector<const char *> n, v;
        for (std::size_t i = 0; i < names.size(); ++i) {
            n.push_back(names[i].c_str());
            v.push_back(texts[i].c_str());
        }
        char err[512] = {};
        if (zdb_execute(handle_, sql, static_cast<int>(n.size()), n.data(), v.data(), err,
                        sizeof err) != 0) {
            throw std::runtime_error(std::string(err) + " in " + sql);
        }
    }

    // The rows of a query, each as its columns' texts joined by '|' (null as "<null>").
    QStringList rows(const char *sql) {
        QStringList out;
        char err[512] = {};
        auto collect = [](void *ctx, int n, const char *const *, const char *const *values) {
            QStringList cols;
            for (int i = 0; i < n; ++i) {
                cols << (values[i] ? QString::fromUtf8(values[i]) : QStringLiteral("<null>"));
            }
            static_cast<QStringList *>(ctx)->append(cols.join(u'|'));
            return 0;
        };
        if (zdb_query(handle_, sql, 0, nullptr, nullptr, collect, &out, err, sizeof err) != 0) {
            throw std::runtime_error(std::string(err) + " in " + sql);
        }
        return out;
    }

private:
    QTemporaryDir dir_;
    QString path_;
    zdb_connection *handle_ = nullptr;
};

} // namespace ztest
