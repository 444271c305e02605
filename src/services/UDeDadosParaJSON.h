// The bank-slip JSON field map: entries that tie a dataset column to a key of the bank-slip
// JSON interface and to the JSON type of the value, in five global lists built at load and
// released at unload. Nothing in the library reads them.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace zservices {

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon);

    const QString &NomeColunaDataSet() const { return nomeColunaDataSet_; }
    void setNomeColunaDataSet(const QString &value) { nomeColunaDataSet_ = value; }
    const QString &NomeColunaAPI() const { return nomeColunaApi_; }
    void setNomeColunaAPI(const QString &value) { nomeColunaApi_ = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return tipoDoCampoJson_; }
    void setTipoDoCampoJSON(TJSONTipoCampo value) { tipoDoCampoJson_ = value; }

private:
    QString nomeColunaDataSet_; // dataset column that holds the value
    QString nomeColunaApi_;     // JSON key of the value
    TJSONTipoCampo tipoDoCampoJson_;
};

// A plain string list: unsorted, duplicates allowed, each entry a text and an object it does
// not own.
class TJSONFieldList {
public:
    struct Entry {
        QString text;
        TDeDadosParaJSON *object;
    };

    void addObject(const QString &text, TDeDadosParaJSON *object) {
        entries_.push_back({text, object});
    }
    int count() const { return static_cast<int>(entries_.size()); }
    // First entry with this text (case-insensitive, as the list compares), or -1.
    int indexOf(const QString &text) const;
    const QString &text(int index) const {
        return entries_.at(static_cast<std::size_t>(index)).text;
    }
    TDeDadosParaJSON *object(int index) const {
        return entries_.at(static_cast<std::size_t>(index)).object;
    }
    void clearObject(int index) { entries_.at(static_cast<std::size_t>(index)).object = nullptr; }

private:
    std::vector<Entry> entries_;
};

extern TJSONFieldList *ListaTitulo;
extern TJSONFieldList *ListaImpressao;
extern TJSONFieldList *ListaCedente;
extern TJSONFieldList *ListaConta;
extern TJSONFieldList *ListaConvenio;

// Builds the five lists in order, each filled before the next is created.
void initializeDeDadosParaJson();

// Frees, list by list in the same order, every entry's object from first to last, each
// release guarded so that one failure does not stop the others; then the list, clearing its
// global. `release` frees one object (the default deletes it).
void finalizeDeDadosParaJson(const std::function<void(TDeDadosParaJSON *)> &release = {});

} // namespace zservices
