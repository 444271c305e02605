// Report structure.
#include "platform/report/Report.h"

#include "platform/report/FontAliases.h"
#include "platform/report/ReportError.h"

namespace zreport {

// Keeps a report's structure in one object, with the fixed bands as members and the groups in a
// list, outermost first. bands() strings them together in run order and findComponent() searches
// that same list, so a band left out of bands() could not be found by name either. Device names
// are spelled only in deviceTypeName(), which setDeviceType() compares against.
Report::Report() {
    installFontAliases();
}

void Report::setDeviceType(const QString &name) {
    for (DeviceType type : {DeviceType::Screen, DeviceType::Printer, DeviceType::PDFFile}) {
        if (name.compare(deviceTypeName(type), Qt::CaseInsensitive) == 0) {
            deviceType_ = type;
            return;
        }
    }
    // deviceType_ keeps its former value when the name is unknown.
    throw ReportError(QStringLiteral("Dispositivo de impressão desconhecido: \"%1\".").arg(name));
}

QString Report::deviceTypeName(DeviceType type) {
    switch (type) {
    case DeviceType::Screen:
        return QStringLiteral("Screen");
    case DeviceType::Printer:
        return QStringLiteral("Printer");
    case DeviceType::PDFFile:
        return QStringLiteral("PDFFile");
    }
    return {};
}

Group &Report::addGroup(const QString &name, const QString &breakField) {
    // Held by pointer, so the returned reference stays valid when later groups make the vector
    // reallocate.
    groups_.push_back(std::make_unique<Group>(name, breakField));
    return *groups_.back();
}

std::vector<const Band *> Report::bands() const {
    std::vector<const Band *> out{&pageHeader_};
    for (const auto &group : groups_) {
        out.push_back(&group->header());
    }
    out.push_back(&detail_);
    // Groups A then B give headers A, B before the detail and footers B, A after it.
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) {
        out.push_back(&(*it)->footer());
    }
    out.push_back(&summary_);
    out.push_back(&pageFooter_);
    return out;
}

Component *Report::findComponent(const QString &name) const {
    // With duplicate names the first band in run order wins.
    for (const Band *band : bands()) {
        if (Component *found = band->findComponent(name)) {
            return found;
        }
    }
    return nullptr;
}

void Report::throwMissingComponent(const QString &name) const {
    throw ReportError(
        QStringLiteral("O relatório \"%1\" não tem o componente \"%2\" do tipo esperado.")
            .arg(name_, name));
}

} // namespace zreport
