// Field look-up of a data pipeline.
#include "platform/report/DataPipeline.h"

#include "platform/report/ReportError.h"

namespace zreport {

int DataPipeline::fieldIndex(const QString &field) const {
    // Fails before the look-up below would dereference a null source.
    if (source_ == nullptr) {
        throw ReportError(
            QStringLiteral("O pipeline \"%1\" não tem fonte de dados para o campo \"%2\".")
                .arg(name_, field));
    }
    const int index = source_->fieldIndex(field);
    // The source answers -1 for an unknown name; throwing here lets callers use the result as an
    // index unchecked.
    if (index < 0) {
        throw ReportError(
            QStringLiteral("O campo \"%1\" não existe no pipeline \"%2\".").arg(field, name_));
    }
    return index;
}

} // namespace zreport
