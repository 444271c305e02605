// The demo's fixed reference data, as tables.
#include "DemoCatalog.h"

#include <stdexcept>

namespace demo {

namespace {

// A CNPJ with valid check digits from an 8-digit root, head office (0001).
QString cnpj(int root) {
    int d[14] = {};
    QString digits = QString::number(root).rightJustified(8, u'0') + QStringLiteral("0001");
    for (int i = 0; i < 12; ++i) {
        d[i] = digits[i].digitValue();
    }
    const auto check = [&](int n) {
        static const int weights[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int sum = 0;
        for (int i = 0; i < n; ++i) {
            sum += d[i] * weights[13 - n + i];
        }
        return sum % 11 < 2 ? 0 : 11 - sum % 11;
    };
    d[12] = check(12);
    d[13] = check(13);
    QString s;
    for (int i = 0; i < 14; ++i) {
        if (i == 2 || i == 5) {
            s += u'.';
        } else if (i == 8) {
            s += u'/';
        } else if (i == 12) {
            s += u'-';
        }
        s += QChar(u'0' + d[i]);
    }
    return s;
}

struct City {
    const char *name;
    const char *uf;
};

const City kExtraCities[] = {
    {"Goiânia", "GO"},        {"Cuiabá", "MT"},
    {"Marabá", "PA"},         {"Araguaína", "TO"},
    {"Maringá", "PR"},        {"Ji-Paraná", "RO"},
    {"Rondonópolis", "MT"},   {"Paranaíba", "MS"},
    {"Nova Andradina", "MS"}, {"São Miguel do Guaporé", "RO"},
    {"Colíder", "MT"},        {"Redenção", "PA"},
};

} // namespace

std::vector<CompanySpec> demoCompanies(int count) {
    if (count < 4) {
        throw std::invalid_argument("at least 4 companies");
    }
    std::vector<CompanySpec> out = {
        {1, QStringLiteral("Frigorífico Vale do Araguaia Ltda"), QStringLiteral("VALE DO ARAGUAIA"),
         2437, cnpj(3215486), QStringLiteral("Barra do Garças"), QStringLiteral("MT")},
        {105, QStringLiteral("Exportadora de Carnes Três Fronteiras S.A."),
         QStringLiteral("TRÊS FRONTEIRAS"), 4518, cnpj(8127340), QStringLiteral("Foz do Iguaçu"),
         QStringLiteral("PR")},
        {kCompanyWithoutPermission, QStringLiteral("Frigorífico Cerrado Mineiro Ltda"),
         QStringLiteral("CERRADO MINEIRO"), 3102, cnpj(5530912), QStringLiteral("Uberlândia"),
         QStringLiteral("MG")},
        {2, QStringLiteral("Carnes São Jorge Indústria e Comércio Ltda"),
         QStringLiteral("SÃO JORGE"), 1886, cnpj(4410277), QStringLiteral("Araçatuba"),
         QStringLiteral("SP")},
        {3, QStringLiteral("Pampa Gaúcho Alimentos S.A."), QStringLiteral("PAMPA GAÚCHO"), 2961,
         cnpj(6093158), QStringLiteral("Bagé"), QStringLiteral("RS")},
    };
    out.resize(std::min<std::size_t>(out.size(), static_cast<std::size_t>(count)));
    int code = 6;
    for (int i = 0; static_cast<int>(out.size()) < count; ++i, ++code) {
        if (code == 105) {
            ++code;
        }
        const int nCities = static_cast<int>(std::size(kExtraCities));
        const City &city = kExtraCities[i % nCities];
        QString name = QString::fromUtf8(city.name);
        if (i >= nCities) {
            name += QStringLiteral(" %1").arg(i / nCities + 1);
        }
        out.push_back({code, QStringLiteral("Frigorífico %1 Ltda").arg(name), name.toUpper(),
                       1000 + (code * 373) % 8000, cnpj(1000000 + code * 7919), name,
                       QString::fromLatin1(city.uf)});
    }
    return out;
}

const std::vector<RegionSpec> &demoRegions() {
    static const std::vector<RegionSpec> regions = {
        {1, "Oriente Médio"},
        {2, "União Europeia"},
        {3, "Ásia - China"},
        {4, "Ásia - Hong Kong"},
        {5, "África"},
        {6, "Rússia e CEI"},
        {7, "Américas"},
        {8, "Mercado Interno - Sudeste"},
        {9, "Mercado Interno - Sul"},
        {10, "Sudeste Asiático"},
    };
    return regions;
}

const std::vector<CustomerSpec> &demoCustomers() {
    static const std::vector<CustomerSpec> customers = {
        {5001, "Al Noor Foodstuff Trading LLC", "Emirados Árabes Unidos", 1},
        {5002, "Riyadh Meat Company", "Arábia Saudita", 1},
        {5003, "Cairo Frozen Foods S.A.E.", "Egito", 5},
        {5004, "Carni Scelte Veneto S.p.A.", "Itália", 2},
        {5005, "Vleeshandel De Graaf B.V.", "Países Baixos", 2},
        {5006, "Qingdao Haiyue Food Co., Ltd.", "China", 3},
        {5007, "Shanghai Dongfang Meat Import Co., Ltd.", "China", 3},
        {5008, "Kowloon Prime Meats Ltd.", "Hong Kong", 4},
        {5009, "Luanda Distribuição Alimentar Lda.", "Angola", 5},
        {5010, "OOO Myasnoy Dvor", "Rússia", 6},
        {5011, "Frigoríficos del Pacífico S.A.", "Chile", 7},
        {5012, "Importadora Cárnica Andina S.A.C.", "Peru", 7},
        {5013, "Distribuidora de Alimentos Paulista Ltda", "Brasil", 8},
        {5014, "Açougue e Mercearia Irmãos Gonçalves Ltda", "Brasil", 9},
        {5015, "Beirut Quality Meat S.A.L.", "Líbano", 1},
        {5016, "Hanoi Frozen Import JSC", "Vietnã", 10},
    };
    return customers;
}

const std::vector<LineSpec> &demoLines() {
    static const std::vector<LineSpec> lines = {
        {1, "Cortes bovinos desossados", "D"},
        {2, "Miúdos bovinos", "M"},
        {3, "Cortes suínos", "S"},
        {4, "Carne bovina industrial", "I"},
    };
    return lines;
}

const std::vector<ProductSpec> &demoProducts() {
#define BEEF "CARNE BOVINA DESOSSADA CONGELADA - "
#define BEEF_EN " / FROZEN BONELESS BEEF - "
#define OFFAL "MIÚDO BOVINO CONGELADO - "
    static const std::vector<ProductSpec> products = {
        {1, 110101, BEEF "CONTRAFILÉ" BEEF_EN "STRIPLOIN", "CAIXA", 730, 1, 0.820, 18, 28},
        {2, 110102, BEEF "ALCATRA" BEEF_EN "RUMP STEAK", "CAIXA", 730, 1, 0.820, 18, 28},
        {3, 110103, BEEF "PICANHA" BEEF_EN "RUMP CAP", "CAIXA", 730, 1, 0.820, 15, 24},
        {4, 110104, BEEF "FILÉ MIGNON" BEEF_EN "TENDERLOIN", "CAIXA", 730, 1, 0.820, 15, 22},
        {5, 110105, BEEF "ACÉM" BEEF_EN "CHUCK ROLL", "CAIXA", 730, 1, 0.820, 20, 28},
        {6, 110106, BEEF "PATINHO" BEEF_EN "KNUCKLE", "CAIXA", 730, 1, 0.820, 18, 27},
        {7, 110107, BEEF "COXÃO MOLE" BEEF_EN "TOPSIDE", "CAIXA", 730, 1, 0.820, 20, 28},
        {8, 110108, BEEF "COXÃO DURO" BEEF_EN "OUTSIDE FLAT", "CAIXA", 730, 1, 0.820, 20, 28},
        {9, 110109, BEEF "MÚSCULO" BEEF_EN "SHIN SHANK", "CAIXA", 730, 1, 0.820, 18, 26},
        {10, 110110, BEEF "PEITO" BEEF_EN "BRISKET", "CAIXA", 730, 1, 0.820, 18, 26},
        {11, 110111, BEEF "CUPIM" BEEF_EN "HUMP", "CAIXA", 730, 1, 0.820, 15, 22},
        {12, 110112, BEEF "FRALDINHA" BEEF_EN "FLANK STEAK", "CAIXA", 730, 1, 0.820, 16, 24},
        {13, 120201, OFFAL "FÍGADO / FROZEN BEEF LIVER", "CAIXA", 365, 2, 0.640, 10, 20},
        {14, 120202, OFFAL "LÍNGUA / FROZEN BEEF TONGUE", "CAIXA", 365, 2, 0.640, 10, 18},
        {15, 120203, OFFAL "CORAÇÃO / FROZEN BEEF HEART", "CAIXA", 365, 2, 0.640, 10, 18},
        {16, 120204, OFFAL "RABO / FROZEN BEEF OXTAIL", "CAIXA", 365, 2, 0.640, 10, 18},
        {17, 120205, OFFAL "BUCHO / FROZEN BEEF TRIPE", "BLOCO", 540, 2, 0.500, 12, 20},
        {18, 130301, "CARNE SUÍNA CONGELADA - PERNIL SEM OSSO / FROZEN BONELESS PORK LEG", "CAIXA",
         365, 3, 0.780, 18, 25},
        {19, 130302, "CARNE SUÍNA CONGELADA - LOMBO / FROZEN PORK LOIN", "CAIXA", 365, 3, 0.780, 18,
         25},
        {20, 140401,
         "CARNE BOVINA INDUSTRIAL CONGELADA - RECORTES 80VL / FROZEN BEEF TRIMMINGS 80VL", "CAIXA",
         730, 4, 1.150, 25, 27.2},
        {21, 140402, "GORDURA BOVINA CONGELADA / FROZEN BEEF FAT", "CAIXA", 365, 0, 1.150, 25,
         27.2},
    };
#undef BEEF
#undef BEEF_EN
#undef OFFAL
    return products;
}

const ProductSpec &demoProduct(int seq) {
    return demoProducts().at(static_cast<std::size_t>(seq - 1));
}

const std::vector<SupplierSpec> &demoSuppliers() {
    static const std::vector<SupplierSpec> suppliers = {
        {20101, "Frigorífico Boi Gordo do Xingu Ltda", 3355},
        {20102, "Abatedouro Santa Luzia Ltda", 1208},
        {20103, "Cooperativa de Carnes do Pantanal", 4470},
        {20104, "Frigorífico Rio Verde Ltda", 2790},
        {20105, "Matadouro Municipal de Caçapava", 0},
        {20106, "Frigosul Alimentos Ltda", 3981},
    };
    return suppliers;
}

const std::vector<NamedSpec> &demoProductionLines() {
    static const std::vector<NamedSpec> lines = {
        {1, "Desossa - Linha 1"}, {2, "Desossa - Linha 2"},   {3, "Miúdos"},
        {4, "Suínos - Corte"},    {5, "Industrial - Blocos"},
    };
    return lines;
}

const std::vector<NamedSpec> &demoLotParameters() {
    static const std::vector<NamedSpec> parameters = {
        {1, "Exportação - Geral"}, {2, "Cota Hilton (União Europeia)"},
        {3, "Habilitação China"},  {4, "Halal"},
        {5, "Mercado Interno"},
    };
    return parameters;
}

int materialCode(const ProductSpec &product) {
    return 300000 + product.seq;
}

} // namespace demo
