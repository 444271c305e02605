// The fixed reference data of the demo: a Brazilian beef and pork exporter's companies, sales
// regions, customers, product lines, products, suppliers, production lines and lot parameters.
// Names are fictional; accents, a company code above 99 and a product without a line are
// there on purpose, since the report must cope with them.
#pragma once

#include <QString>

#include <vector>

namespace demo {

struct CompanySpec {
    int code;
    QString razaoSocial;
    QString nomeFantasia;
    int sif;
    QString cnpj;
    QString cidade;
    QString uf;
};

struct RegionSpec {
    int id;
    const char *nome;
};

struct CustomerSpec {
    int code;
    const char *nome;
    const char *pais;
    int region;
};

struct LineSpec {
    int id;
    const char *descricao;
    const char *origem;
};

struct ProductSpec {
    int seq;
    int codigo;
    const char *descricao; // as printed on sanitary certificates
    const char *especieVolume;
    int diasValidade;
    int linha;               // 0: the product has no line
    double tara;             // kg of packaging per box
    double pesoMin, pesoMax; // net kg per box
};

struct SupplierSpec {
    int id;
    const char *razaoSocial;
    int sif; // 0: no federal inspection number
};

struct NamedSpec {
    int id;
    const char *descricao;
};

// `count` companies (at least 4): codes 1, 105 (above 99), 4, 2, 3, then 6, 7, ...
std::vector<CompanySpec> demoCompanies(int count);
// The company the demo user is given no permission for.
constexpr int kCompanyWithoutPermission = 4;

const std::vector<RegionSpec> &demoRegions();
const std::vector<CustomerSpec> &demoCustomers();
const std::vector<LineSpec> &demoLines();
const std::vector<ProductSpec> &demoProducts();
const ProductSpec &demoProduct(int seq);
const std::vector<SupplierSpec> &demoSuppliers();
const std::vector<NamedSpec> &demoProductionLines();
const std::vector<NamedSpec> &demoLotParameters();

// Material behind a product: its code and description.
int materialCode(const ProductSpec &product);

} // namespace demo
