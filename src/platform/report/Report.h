// A banded report: settings, the fixed bands (page header and footer, detail, summary), its
// nested groups, the data pipeline it reads and its before-print event. It is a description;
// Generator lays it out into pages; an OutputJob sends it to the device its device type names.
#pragma once

#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Group.h"
#include "platform/report/ReportSettings.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zreport {

class Report {
public:
    Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const QString &name() const { return name_; }
    void setName(const QString &name) { name_ = name; }

    ReportSettings &settings() { return settings_; }
    const ReportSettings &settings() const { return settings_; }

    DeviceType deviceType() const { return deviceType_; }
    void setDeviceType(DeviceType type) { deviceType_ = type; }
    // "Screen", "Printer" or "PDFFile"; ReportError for any other name.
    void setDeviceType(const QString &name);
    static QString deviceTypeName(DeviceType type);

    DataPipeline &pipeline() { return pipeline_; }
    const DataPipeline &pipeline() const { return pipeline_; }

    Band &pageHeader() { return pageHeader_; }
    Band &pageFooter() { return pageFooter_; }
    Band &detail() { return detail_; }
    Band &summary() { return summary_; }
    const Band &pageHeader() const { return pageHeader_; }
    const Band &pageFooter() const { return pageFooter_; }
    const Band &detail() const { return detail_; }
    const Band &summary() const { return summary_; }

    // Adds a group inside the groups added before it.
    Group &addGroup(const QString &name, const QString &breakField);
    const std::vector<std::unique_ptr<Group>> &groups() const { return groups_; }

    // Runs at the start of every run (each generation to the screen, printer or file).
    const std::function<void()> &beforePrint() const { return beforePrint_; }
    void setBeforePrint(std::function<void()> handler) { beforePrint_ = std::move(handler); }

    // A component of any band by name, ignoring case; nullptr when there is none.
    Component *findComponent(const QString &name) const;
    // The same, as the type the caller expects; ReportError when missing or of another kind.
    template <class T>
    T &component(const QString &name) const {
        if (auto *found = dynamic_cast<T *>(findComponent(name))) {
            return *found;
        }
        throwMissingComponent(name);
    }

    // Every band in the order a run visits them: page header, group headers (outer first),
    // detail, group footers (inner first), summary, page footer.
    std::vector<const Band *> bands() const;

private:
    [[noreturn]] void throwMissingComponent(const QString &name) const;

    QString name_;
    ReportSettings settings_;
    DeviceType deviceType_{DeviceType::Screen};
    DataPipeline pipeline_;
    Band pageHeader_{BandKind::PageHeader};
    Band pageFooter_{BandKind::PageFooter};
    Band detail_{BandKind::Detail};
    Band summary_{BandKind::Summary};
    std::vector<std::unique_ptr<Group>> groups_;
    std::function<void()> beforePrint_;
};

} // namespace zreport
