// Component factories of a band.
#include "platform/report/Band.h"

#include "platform/report/ReportError.h"

namespace zreport {

Label &Band::addLabel(const QString &name, const QString &text, const QRectF &boxMm,
                      const FontSpec &font, Alignment alignment) {
    return add<Label>(name, text, boxMm, font, alignment);
}

DBText &Band::addDBText(const QString &name, const QString &field, const QRectF &boxMm,
                        const FontSpec &font, Alignment alignment) {
    return add<DBText>(name, field, boxMm, font, alignment);
}

DBCalc &Band::addDBCalc(const QString &name, const QString &field, const QRectF &boxMm,
                        const FontSpec &font, Alignment alignment) {
    return add<DBCalc>(name, field, boxMm, font, alignment);
}

Memo &Band::addMemo(const QString &name, const QStringList &lines, const QRectF &boxMm,
                    const FontSpec &font) {
    return add<Memo>(name, lines, boxMm, font);
}

DBMemo &Band::addDBMemo(const QString &name, const QString &field, const QRectF &boxMm,
                        const FontSpec &font) {
    return add<DBMemo>(name, field, boxMm, font);
}

SystemVariable &Band::addSystemVariable(const QString &name, SystemVariableKind variable,
                                        const QRectF &boxMm, const FontSpec &font,
                                        Alignment alignment) {
    return add<SystemVariable>(name, variable, boxMm, font, alignment);
}

Rectangle &Band::addRectangle(const QString &name, const QRectF &boxMm) {
    return add<Rectangle>(name, boxMm);
}

Line &Band::addLine(const QString &name, const QRectF &boxMm, LineOrientation orientation,
                    double weightPt) {
    return add<Line>(name, boxMm, orientation, weightPt);
}

Component *Band::findComponent(const QString &name) const {
    for (const auto &component : components_) {
        if (component->name().compare(name, Qt::CaseInsensitive) == 0) {
            return component.get();
        }
    }
    return nullptr;
}

void Band::throwMissingComponent(const QString &name) const {
    throw ReportError(QStringLiteral("A faixa \"%1\" não tem o componente \"%2\" do tipo esperado.")
                          .arg(name_, name));
}

} // namespace zreport
