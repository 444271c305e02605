// Writing the demo's boxes: production items, tracked receptions and load-list lines.
#include "DemoLotWriter.h"

#include <cmath>

namespace demo {

namespace {

double minutes(int m) {
    return m / 1440.0;
}

double round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

int productionLineOf(const ProductSpec &p, DemoRandom &random) {
    switch (p.linha) {
    case 1:
        return random.between(1, 2);
    case 2:
        return 3;
    case 3:
        return 4;
    default:
        return 5;
    }
}

} // namespace

DemoLotWriter::DemoLotWriter(sqlite3 *db, DemoRandom &random)
    : random_(random)
    , receptions_(db, QStringLiteral("ZELTA_VEN.RECEPCAO_PRODUTO"),
                  {"ID_RECEPCAO_PRODUTO", "CODIGO_EMPRESA", "ID_ENTIDADE", "DATA_RECEPCAO",
                   "UTILIZA_RASTREABILIDADE_ABATE", "TIPO_CERTIFICADO", "CERTIFICADO_SANITARIO",
                   "NUMERO_NOTA_ENTRADA", "SERIE"})
    , pcpItems_(db, QStringLiteral("ZELTA_PCP.ITEM_TABELA_PCP"),
                {"ID_ITEM_TABELA_PCP", "SIF", "DATA_ETIQUETA", "DIAS_VALIDADE"})
    , tracked_(db, QStringLiteral("ZELTA_PCP.RECEPCAO_ITEM_RASTREADO"),
               {"ID_RECEPCAO_ITEM_RASTREADO", "ID_RECEPCAO_PRODUTO", "SIF", "DATA_PRODUCAO", "TIPO",
                "DOCUMENTO"})
    , itemLots_(db, QStringLiteral("ZELTA_VEN.ITEM_PEDIDO_LOTE"),
                {"ID_ITEM_PEDIDO_LOTE", "SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO", "PESO"})
    , lots_(db, QStringLiteral("ZELTA_PCP.LOTE_ENTRADA"),
            {"ID_LOTE_ENTRADA", "ID_ITEM_PEDIDO_LOTE", "ID_ITEM_TABELA_PCP", "ID_LINHA_PRODUCAO",
             "ID_PARAMETRO_LOTE", "ID_RASTREIO_ORIGEM", "ID_RECEPCAO_ORIGEM", "CODIGO_SIF",
             "DATA_ABATE", "DATA_PRODUCAO", "DATA_VALIDADE", "DATA_IMPRESSA", "DATA_ETIQUETA",
             "TARA_TOTAL", "CERTIFICADO_SANITARIO"}) {}

void DemoLotWriter::addReceptions(const CompanySpec &company, int count, double firstDeparture) {
    auto &pool = receptionsByCompany_[company.code];
    const auto &suppliers = demoSuppliers();
    for (int i = 0; i < count; ++i) {
        // The first two are fixed: one of each kind, both from a supplier with a SIF, so a
        // traced item without a SIF of its own still finds one.
        const bool slaughterTrace = i == 0 ? true : i == 1 ? false : random_.chance(0.7);
        const SupplierSpec *supplier = nullptr;
        if (i < 2) {
            supplier = &suppliers[static_cast<std::size_t>(i)];
        } else if (random_.chance(0.85)) {
            supplier = &random_.pick(suppliers);
        }
        const double date = firstDeparture - random_.between(20, 60) +
                            minutes(random_.between(6 * 60, 17 * 60 + 59));
        const long long id = nextReception_++;
        std::optional<int> supplierSif;
        if (supplier && supplier->sif) {
            supplierSif = supplier->sif;
        }
        pool.push_back({id, slaughterTrace, date, supplierSif});

        const bool csn = random_.chance(0.75);
        receptions_.integer(id).integer(company.code);
        receptions_.integer(supplier ? std::optional<long long>(supplier->id) : std::nullopt);
        receptions_.date(date).integer(slaughterTrace ? 1 : 0);
        receptions_.text(csn ? "CSN" : "CIS-E");
        receptions_.text(random_.chance(0.9)
                             ? QStringLiteral("%1 %2/2024")
                                   .arg(csn ? "CSN" : "CIS-E")
                                   .arg(random_.between(1, 999999), 7, 10, QChar(u'0'))
                             : QString());
        receptions_.integer(random_.between(10000, 999999));
        receptions_.text(random_.chance(0.8) ? "1" : "3");
        receptions_.row();
    }
}

const DemoLotWriter::Reception &DemoLotWriter::pickReception(int company, bool slaughterTrace) {
    const auto &pool = receptionsByCompany_.at(company);
    for (int tries = 0; tries < 64; ++tries) {
        const Reception &r = random_.pick(pool);
        if (r.slaughterTrace == slaughterTrace) {
            return r;
        }
    }
    return pool[slaughterTrace ? 0 : 1];
}

DemoLotWriter::Batch DemoLotWriter::makeBatch(const BatchPlan &plan, const CompanySpec &company,
                                              double departure) {
    const ProductSpec &p = demoProduct(plan.product);
    Batch b;
    const double production = departure - random_.between(12, 75);
    b.production = production;
    b.labelDay = production;
    // The lot's validity date is where its shelf life starts: the report adds the product's
    // days of validity to it.
    b.validity = production;
    b.printed = production + minutes(random_.between(10 * 60, 17 * 60 + 59));
    switch (plan.slaughter) {
    case Slaughter::Normal:
        b.slaughter = production - random_.between(1, 2);
        break;
    case Slaughter::WithTime:
        b.slaughter = production - random_.between(1, 2) + minutes(random_.between(300, 599));
        break;
    case Slaughter::Epoch:
        b.slaughter = 0.0;
        break;
    case Slaughter::Missing:
        break;
    }
    b.productionLine = productionLineOf(p, random_);
    if (random_.chance(0.85)) {
        b.lotParameter = random_.between(1, static_cast<int>(demoLotParameters().size()));
    }
    b.sif = company.sif;

    if (plan.pcpItem) {
        b.pcpItem = nextPcpItem_++;
        std::optional<double> label;
        if (plan.pcpLabelDate) {
            label = production + (plan.pcpLabelTime ? minutes(random_.between(360, 1079)) : 0.0);
        }
        pcpItems_.integer(*b.pcpItem)
            .integer(plan.pcpSif ? std::optional<long long>(company.sif) : std::nullopt)
            .date(label)
            .integer(p.diasValidade)
            .row();
    }

    if (plan.origin == Origin::Tracked || plan.origin == Origin::TrackedWithoutSlaughterTrace) {
        // A traced item without a SIF of its own takes the supplier's: use a reception whose
        // supplier has one.
        const Reception &r =
            plan.trackedSif
                ? pickReception(company.code, plan.origin == Origin::Tracked)
                : receptionsByCompany_.at(company.code)[plan.origin == Origin::Tracked ? 0 : 1];
        b.tracked = nextTracked_++;
        b.reception = r.id;
        if (r.supplierSif) {
            b.sif = *r.supplierSif;
        }
        std::optional<long long> sif;
        if (plan.trackedSif) {
            sif = r.supplierSif ? *r.supplierSif
                                : demoSuppliers()[static_cast<std::size_t>(random_.below(4))].sif;
        }
        tracked_.integer(*b.tracked).integer(r.id).integer(sif);
        tracked_.date(plan.trackedDate
                          ? std::optional<double>(std::floor(r.date) - random_.between(2, 10))
                          : std::nullopt);
        if (plan.trackedCertificate) {
            const int gta = random_.between(1, 999999);
            tracked_.text("GTA").text(QStringLiteral("GTA %1").arg(gta, 6, 10, QChar(u'0')));
        } else {
            tracked_.null().null();
        }
        tracked_.row();
    } else {
        if (plan.origin == Origin::OwnWithReception) {
            b.reception = pickReception(company.code, random_.chance(0.5)).id;
        }
        if (random_.chance(0.8)) {
            b.certificate =
                QStringLiteral("CSI %1/2024").arg(random_.between(1, 999999), 6, 10, QChar(u'0'));
        }
    }
    return b;
}

void DemoLotWriter::writeBatch(const BatchPlan &plan, const CompanySpec &company,
                               long long orderItem, double departure) {
    Batch b;
    if (plan.twinOfPrevious) {
        // Same production run, next day's slaughter: the report shows it as a second lot.
        b = previous_;
        if (b.slaughter && *b.slaughter > 1.0) {
            *b.slaughter += 1.0;
        } else if (b.printed) {
            *b.printed += 1.0;
        }
    } else {
        b = makeBatch(plan, company, departure);
    }
    const ProductSpec &p = demoProduct(plan.product);
    for (int i = 0; i < plan.boxes; ++i) {
        const long long itemLot = nextItemLot_++;
        itemLots_.integer(itemLot).integer(orderItem).integer(p.seq);
        itemLots_.real(round3(p.pesoMin + random_.real() * (p.pesoMax - p.pesoMin))).row();

        // Boxes are labelled through the day, about one every 36 seconds from 06:00.
        const double label =
            b.labelDay + (6 * 3600 + (i % 1500) * 36 + random_.between(0, 30)) / 86400.0;
        lots_.integer(nextLot_++).integer(itemLot).integer(b.pcpItem);
        lots_.integer(b.productionLine ? std::optional<long long>(*b.productionLine)
                                       : std::nullopt);
        lots_.integer(b.lotParameter ? std::optional<long long>(*b.lotParameter) : std::nullopt);
        lots_.integer(b.tracked).integer(b.reception).integer(b.sif);
        lots_.date(b.slaughter).date(b.production).date(b.validity).date(b.printed).date(label);
        lots_.real(p.tara).text(b.certificate).row();
    }
    previous_ = b;
}

} // namespace demo
