// Generating the demo's users, receptions, load lists, orders and items.
#include "DemoGenerator.h"

#include "DemoCatalog.h"
#include "DemoLotWriter.h"
#include "DemoRandom.h"
#include "DemoShowcase.h"
#include "NativeInserter.h"
#include "platform/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace demo {

namespace {

enum class ListKind { Showcase, Empty, Regular, Wide };

struct ListPlan {
    ListKind kind;
    int company;
    double departure;
    bool loadingNumber;
    long long boxes;
    long long number = 0;
};

double minutes(int m) {
    return m / 1440.0;
}

// Fifteen working days of departures from Monday 04/03/2024.
std::vector<double> departureDates() {
    std::vector<double> out;
    for (QDate d(2024, 3, 4); out.size() < 15; d = d.addDays(1)) {
        if (d.dayOfWeek() <= 5) {
            out.push_back(zelta::toDateTime(d));
        }
    }
    return out;
}

// `n` split into `k` parts of at least 1, uneven as real loads are.
std::vector<long long> split(DemoRandom &random, long long n, int k) {
    std::vector<double> weights(static_cast<std::size_t>(k));
    for (double &w : weights) {
        w = 0.6 + 0.8 * random.real();
    }
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    const long long spare = n - k;
    std::vector<long long> parts(static_cast<std::size_t>(k));
    long long used = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i] = 1 + static_cast<long long>(std::floor(spare * weights[i] / total));
        used += parts[i];
    }
    for (std::size_t i = 0; used < n; i = (i + 1) % parts.size(), ++used) {
        ++parts[i];
    }
    return parts;
}

BatchPlan randomPlan(DemoRandom &random, int product, int boxes) {
    BatchPlan p{product, Origin::OwnWithoutReception, Slaughter::Normal, boxes};
    const double r = random.real();
    p.origin = r < 0.22   ? Origin::Tracked
               : r < 0.28 ? Origin::TrackedWithoutSlaughterTrace
               : r < 0.70 ? Origin::OwnWithReception
                          : Origin::OwnWithoutReception;
    const double s = random.real();
    if (p.origin == Origin::Tracked || p.origin == Origin::TrackedWithoutSlaughterTrace) {
        p.slaughter = s < 0.85 ? Slaughter::Normal : Slaughter::WithTime;
    } else {
        p.slaughter = s < 0.80   ? Slaughter::Normal
                      : s < 0.88 ? Slaughter::WithTime
                      : s < 0.94 ? Slaughter::Epoch
                                 : Slaughter::Missing;
    }
    p.pcpItem = random.chance(0.92);
    p.pcpSif = random.chance(0.7);
    p.pcpLabelDate = random.chance(0.6);
    p.pcpLabelTime = p.pcpLabelDate && random.chance(0.1);
    p.trackedSif = random.chance(0.8);
    p.trackedDate = random.chance(0.85);
    p.trackedCertificate = random.chance(0.7);
    return p;
}

// Every product of the catalogue, `batches` batches of 1 to 4 boxes spread over them.
std::vector<std::vector<BatchPlan>> wideItems(DemoRandom &random, int batches) {
    const int products = static_cast<int>(demoProducts().size());
    const int nItems = std::min(products, batches);
    std::vector<std::vector<BatchPlan>> items;
    int product = 1;
    for (long long itemBatches : split(random, batches, nItems)) {
        std::vector<BatchPlan> item;
        for (long long b = 0; b < itemBatches; ++b) {
            item.push_back(randomPlan(random, product, random.between(1, 4)));
        }
        items.push_back(item);
        ++product;
    }
    return items;
}

bool isOwn(Origin o) {
    return o == Origin::OwnWithReception || o == Origin::OwnWithoutReception;
}

void writeReference(sqlite3 *db, const std::vector<CompanySpec> &companies, const QString &user) {
    NativeInserter regions(db, QStringLiteral("ZELTA_FIN.REGIAO_VENDA"),
                           {"SEQUENCIAL_REGIAO_VENDA", "NOME"});
    for (const auto &r : demoRegions()) {
        regions.integer(r.id).text(r.nome).row();
    }
    NativeInserter customers(db, QStringLiteral("ZELTA_FIN.CLIENTE"),
                             {"CODIGO_CLIENTE", "NOME", "PAIS", "SEQUENCIAL_REGIAO_VENDA"});
    for (const auto &c : demoCustomers()) {
        customers.integer(c.code).text(c.nome).text(c.pais).integer(c.region).row();
    }
    NativeInserter lines(db, QStringLiteral("ZELTA_VEN.LINHA"),
                         {"SEQUENCIAL_LINHA", "DESCRICAO", "ORIGEM"});
    for (const auto &l : demoLines()) {
        lines.integer(l.id).text(l.descricao).text(l.origem).row();
    }
    NativeInserter materials(db, QStringLiteral("ZELTA_MAT.MATERIAL"),
                             {"CODIGO_MATERIAL", "DESCRICAO", "UNIDADE"});
    NativeInserter products(db, QStringLiteral("ZELTA_VEN.PRODUTO"),
                            {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO_CERTIFICADO",
                             "ESPECIE_VOLUME", "DIAS_VALIDADE", "SEQUENCIAL_LINHA",
                             "CODIGO_MATERIAL"});
    for (const auto &p : demoProducts()) {
        const QString description = QString::fromUtf8(p.descricao);
        materials.integer(materialCode(p)).text(description.section(QStringLiteral(" / "), 0, 0));
        materials.text("KG").row();
        products.integer(p.seq).integer(p.codigo).text(description).text(p.especieVolume);
        products.integer(p.diasValidade)
            .integer(p.linha ? std::optional<long long>(p.linha) : std::nullopt);
        products.integer(materialCode(p)).row();
    }
    NativeInserter suppliers(db, QStringLiteral("ZELTA_MAT.FORNECEDOR"),
                             {"ID_ENTIDADE", "RAZAO_SOCIAL", "SIF"});
    for (const auto &s : demoSuppliers()) {
        suppliers.integer(s.id)
            .text(s.razaoSocial)
            .integer(s.sif ? std::optional<long long>(s.sif) : std::nullopt)
            .row();
    }
    NativeInserter productionLines(db, QStringLiteral("ZELTA_PCP.LINHA_PRODUCAO"),
                                   {"ID_LINHA_PRODUCAO", "DESCRICAO"});
    for (const auto &l : demoProductionLines()) {
        productionLines.integer(l.id).text(l.descricao).row();
    }
    NativeInserter parameters(db, QStringLiteral("ZELTA_PCP.PARAMETRO_LOTE"),
                              {"ID_PARAMETRO_LOTE", "DESCRICAO"});
    for (const auto &p : demoLotParameters()) {
        parameters.integer(p.id).text(p.descricao).row();
    }

    NativeInserter empresas(
        db, QStringLiteral("ZELTA_FIS.EMPRESA"),
        {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "SIF", "CNPJ", "CIDADE", "UF"});
    NativeInserter permissions(db, QStringLiteral("ZELTA.USUARIO_EMPRESA"),
                               {"USUARIO", "CODIGO_EMPRESA"});
    for (const auto &c : companies) {
        empresas.integer(c.code).text(c.razaoSocial).text(c.nomeFantasia).integer(c.sif);
        empresas.text(c.cnpj).text(c.cidade).text(c.uf).row();
        if (c.code != kCompanyWithoutPermission) {
            permissions.text(user).integer(c.code).row();
        }
        // Other users of the suite: the fiscal department sees every company, a consultation
        // account only the first.
        if (user != QLatin1String("FISCAL")) {
            permissions.text("FISCAL").integer(c.code).row();
        }
        if (c.code == 1 && user != QLatin1String("CONSULTA")) {
            permissions.text("CONSULTA").integer(c.code).row();
        }
    }
}

} // namespace

DemoGenerator::DemoGenerator(const DemoOptions &options)
    : options_(options) {}

DemoSummary DemoGenerator::run(sqlite3 *db) {
    DemoRandom random(options_.seed);
    const std::vector<CompanySpec> companies = demoCompanies(options_.companies);
    const auto companyByCode = [&](int code) -> const CompanySpec & {
        return *std::find_if(companies.begin(), companies.end(),
                             [&](const CompanySpec &c) { return c.code == code; });
    };
    writeReference(db, companies, options_.user);

    const std::vector<double> dates = departureDates();
    DemoLotWriter lots(db, random);
    const int receptionsPerCompany =
        6 + static_cast<int>(options_.lots / (300LL * options_.companies));
    for (const auto &c : companies) {
        lots.addReceptions(c, receptionsPerCompany, dates.front());
    }

    // Plans first, so load-list numbers can follow the departure dates.
    std::vector<ListPlan> plans;
    plans.push_back({ListKind::Showcase, 1, dates[0], true, showcaseBoxes()});
    plans.push_back({ListKind::Empty, 2, dates[1], true, 0});
    plans.push_back({ListKind::Regular, 105, dates[1], false, 0});
    std::vector<int> uncovered;
    for (const auto &c : companies) {
        if (c.code != 1 && c.code != 2 && c.code != 105) {
            uncovered.push_back(c.code);
        }
    }
    for (int i = 3; i < options_.loadLists; ++i) {
        const std::size_t u = static_cast<std::size_t>(i - 3);
        const int company = u < uncovered.size() ? uncovered[u] : random.pick(companies).code;
        plans.push_back({ListKind::Regular, company, random.pick(dates), random.chance(0.7), 0});
    }
    const int regular = options_.loadLists - 2;
    const std::vector<long long> budgets = split(random, options_.lots - showcaseBoxes(), regular);
    for (std::size_t i = 2, b = 0; i < plans.size(); ++i, ++b) {
        plans[i].boxes = budgets[b];
    }
    if (options_.wideListBatches > 0) {
        plans.push_back({ListKind::Wide, companies.front().code, dates.back(), true, 0});
    }
    std::stable_sort(plans.begin(), plans.end(), [](const ListPlan &a, const ListPlan &b) {
        return a.departure < b.departure;
    });
    long long number = 1001;
    for (auto &p : plans) {
        p.number = number++;
    }

    NativeInserter romaneios(db, QStringLiteral("ZELTA_VEN.ROMANEIO"),
                             {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "SEQUENCIAL_REGIAO_VENDA",
                              "DATA", "DATA_SAIDA", "CARREGAMENTO"});
    NativeInserter pedidos(db, QStringLiteral("ZELTA_VEN.PEDIDO"),
                           {"SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE",
                            "SEQUENCIAL_ROMANEIO", "DATA_PEDIDO"});
    NativeInserter itens(
        db, QStringLiteral("ZELTA_VEN.ITEM_PEDIDO"),
        {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "QUANTIDADE"});
    DemoSummary summary;
    long long nextOrder = 50001;
    long long nextItem = 1;
    const auto &customers = demoCustomers();

    for (ListPlan &plan : plans) {
        const CompanySpec &company = companyByCode(plan.company);
        const CustomerSpec &customer =
            plan.kind == ListKind::Showcase ? customers[3] : random.pick(customers);
        romaneios.integer(plan.number).integer(plan.company).integer(customer.region);
        romaneios.date(plan.departure - random.between(1, 3) +
                       minutes(random.between(7 * 60, 18 * 60 + 59)) +
                       random.between(0, 59) / 86400.0);
        romaneios.date(plan.departure);
        romaneios.integer(plan.loadingNumber ? std::optional<long long>(random.between(1200, 98000))
                                             : std::nullopt);
        romaneios.row();

        // Orders of the load list, with their items as lists of batches.
        std::vector<std::vector<std::vector<BatchPlan>>> orders;
        if (plan.kind == ListKind::Showcase) {
            orders.push_back(showcaseItems());
        } else if (plan.kind == ListKind::Empty) {
            orders.push_back({{}}); // an item still waiting for its boxes
        } else if (plan.kind == ListKind::Wide) {
            orders.push_back(wideItems(random, options_.wideListBatches));
        } else {
            const int nOrders = static_cast<int>(
                std::min<long long>(plan.boxes < 120 ? 1 : random.between(1, 3), plan.boxes));
            for (long long orderBoxes : split(random, plan.boxes, nOrders)) {
                const int nItems = static_cast<int>(std::clamp<long long>(
                    orderBoxes / 35 + random.between(0, 1), 1, std::min<long long>(8, orderBoxes)));
                std::vector<int> products(demoProducts().size());
                std::iota(products.begin(), products.end(), 1);
                std::vector<std::vector<BatchPlan>> items;
                for (long long itemBoxes : split(random, orderBoxes, nItems)) {
                    const std::size_t k =
                        static_cast<std::size_t>(random.below(static_cast<int>(products.size())));
                    const int product = products[k];
                    products.erase(products.begin() + static_cast<std::ptrdiff_t>(k));
                    const int nBatches =
                        static_cast<int>(std::min<long long>(random.between(1, 3), itemBoxes));
                    std::vector<BatchPlan> batches;
                    for (long long boxes : split(random, itemBoxes, nBatches)) {
                        BatchPlan b = randomPlan(random, product, static_cast<int>(boxes));
                        if (!batches.empty() && isOwn(batches.back().origin) &&
                            random.chance(0.3)) {
                            b = batches.back();
                            b.boxes = static_cast<int>(boxes);
                            b.twinOfPrevious = true;
                        }
                        batches.push_back(b);
                    }
                    items.push_back(batches);
                }
                orders.push_back(items);
            }
        }

        for (std::size_t o = 0; o < orders.size(); ++o) {
            const long long order = nextOrder++;
            // Further orders of a load list go to customers of the same region.
            const CustomerSpec *orderCustomer = &customer;
            if (o > 0) {
                const CustomerSpec &other = random.pick(customers);
                if (other.region == customer.region) {
                    orderCustomer = &other;
                }
            }
            pedidos.integer(order).integer(plan.company).integer(orderCustomer->code);
            pedidos.integer(plan.number).date(plan.departure - random.between(10, 40)).row();
            ++summary.orders;
            for (const auto &batches : orders[o]) {
                const long long item = nextItem++;
                long long boxes = 0;
                for (const auto &b : batches) {
                    boxes += b.boxes;
                }
                const int product = batches.empty()
                                        ? 1 + random.below(static_cast<int>(demoProducts().size()))
                                        : batches.front().product;
                const ProductSpec &p = demoProduct(product);
                const double ordered = std::max<long long>(boxes, 20) * (p.pesoMin + p.pesoMax) / 2;
                itens.integer(item).integer(order).integer(product);
                itens.real(std::round(ordered / 10.0) * 10.0).row();
                ++summary.orderItems;
                for (const auto &b : batches) {
                    lots.writeBatch(b, company, item, plan.departure);
                }
                if (plan.kind == ListKind::Wide) {
                    plan.boxes += boxes;
                }
            }
        }
        ++summary.loadLists;
    }
    summary.boxes = lots.boxes();

    // The load lists worth opening first.
    const auto find = [&](auto pred) { return std::find_if(plans.begin(), plans.end(), pred); };
    const auto add = [&](auto it, const QString &note) {
        if (it != plans.end()) {
            summary.featured.push_back({it->company, it->departure, it->number, it->boxes, note});
        }
    };
    add(find([](const ListPlan &p) { return p.kind == ListKind::Showcase; }),
        QStringLiteral("todos os casos: origem rastreada e própria, abate em 30/12/1899 e vazio, "
                       "lotes que só diferem na data, datas com hora"));
    add(find([](const ListPlan &p) { return p.company == 105 && p.kind == ListKind::Regular; }),
        QStringLiteral("empresa com código acima de 99, romaneio sem número de carregamento"));
    add(find([](const ListPlan &p) { return p.kind == ListKind::Empty; }),
        QStringLiteral("romaneio sem lotes: o relatório avisa que não há dados"));
    add(find([](const ListPlan &p) { return p.company == kCompanyWithoutPermission; }),
        QStringLiteral("empresa sem permissão para o usuário %1: fora da lista de empresas")
            .arg(options_.user));
    add(find([](const ListPlan &p) { return p.kind == ListKind::Wide; }),
        QStringLiteral("romaneio largo: %1 lotes, um relatório de milhares de linhas")
            .arg(options_.wideListBatches));
    add(std::max_element(plans.begin(), plans.end(),
                         [](const ListPlan &a, const ListPlan &b) { return a.boxes < b.boxes; }),
        QStringLiteral("o maior romaneio"));
    return summary;
}

} // namespace demo
