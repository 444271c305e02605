// The shared database routines, one statement each, and the form globals.
#include "SharedRoutines.h"

#include "platform/core/FormatSettings.h"
#include "platform/db/Query.h"

#include <QDateTime>

#include <cmath>

QString vNomeFormularioAtivo;
bool vFormularioCriado = false;

namespace {

constexpr QLatin1StringView kAlias("Data_Base");

// Upper case of a to z only, as the system's plain upper-casing does.
QString upperAsciiOnly(QString text) {
    for (QChar &c : text) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - (u'a' - u'A'));
        }
    }
    return text;
}

QString numberToText(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        return QString::number(static_cast<qint64>(value));
    }
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', zelta::FormatSettings::current().decimalSeparator);
    return text;
}

} // namespace

QString GetNomeEmpresa(double empresa) {
    if (empresa <= 0) {
        return QStringLiteral("<Todas>");
    }
    zdb::Query q;
    q.setAliasName(kAlias);
    q.sql().add(QStringLiteral(
        "select RAZAO_SOCIAL NOME from ZELTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    q.open();
    return upperAsciiOnly(q.fieldByName(QStringLiteral("NOME")).asString());
}

QVariant GetValorCampo(const QString &tabelas, const QString &coluna, const QString &colunaChave,
                       const QString &condicao, const QVariant &chave) {
    zdb::Query q;
    q.setAliasName(kAlias);
    q.sql().add(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabelas +
                QStringLiteral(" WHERE ") + colunaChave + QStringLiteral(" = :1"));
    if (!condicao.isEmpty()) {
        q.sql().add(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
    }
    q.paramByName(QStringLiteral("1")).setAsString(keyToText(chave));
    q.open();
    if (q.isEmpty()) {
        return {};
    }
    return q.field(0).value();
}

QVariant GetEmpresaAtual() {
    zdb::Query q;
    q.setAliasName(kAlias);
    q.sql().add(QStringLiteral("select ZELTA.PKG_ZELTA.Get_Empresa EMPRESA from dual"));
    q.open();
    return QVariant(static_cast<qint32>(q.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

zelta::DateTime GetDataServidor() {
    zdb::Query q;
    q.setAliasName(kAlias);
    q.sql().add(QStringLiteral("select SYSDATE Data from DUAL"));
    q.open();
    const zelta::DateTime value = q.fieldByName(QStringLiteral("Data")).asDateTime();
    q.close();
    return value;
}

QString GetParametrosSessao() {
    zdb::Query q;
    q.setAliasName(kAlias);
    q.sql().add(QStringLiteral("select * from zelta.zelta_session where name like '*BDE*%' "
                               "order by n_value"));
    q.open();
    QString lines;
    zdb::Field &name = q.fieldByName(QStringLiteral("name"));
    zdb::Field &value = q.fieldByName(QStringLiteral("c_value"));
    for (q.first(); !q.eof(); q.next()) {
        lines += name.asString().remove(QStringLiteral("*BDE*"), Qt::CaseSensitive) + u'=' +
                 value.asString() + QStringLiteral("\r\n");
    }
    q.sql().clear();
    q.sql().add(QStringLiteral("delete zelta.zelta_session where name like '*BDE*%'"));
    q.execSql();
    return lines;
}

QString keyToText(const QVariant &chave) {
    if (chave.isNull() || !chave.isValid()) {
        return {};
    }
    switch (chave.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numberToText(chave.toDouble());
    case QMetaType::QDate:
        return zelta::dateToStr(zelta::toDateTime(chave.toDate()));
    case QMetaType::QDateTime: {
        const QDateTime dt = chave.toDateTime();
        QString text = zelta::dateToStr(zelta::toDateTime(dt));
        if (dt.time() != QTime(0, 0)) {
            text += u' ' + dt.time().toString(QStringLiteral("hh:mm:ss"));
        }
        return text;
    }
    default:
        return chave.toString();
    }
}

void initializeSharedRoutines() {
    vNomeFormularioAtivo.clear();
    vFormularioCriado = false;
}

void finalizeSharedRoutines() {
    // vFormularioCriado is left as it is, as the system leaves it.
    vNomeFormularioAtivo.clear();
}
