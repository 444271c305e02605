// TF_RRelatorioEmbarqueRastreabilidade_v2: the parameter form of report R206, created anew by
// each call of the report export. Here: its shell (owned, hidden, named, captioned) and
// ShowReportForm, which checks the server's clock before a modal show and frees the form
// afterwards; the fields, queries and printing are not built yet.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/ui/Form.h"

#include <QPointer>

class TF_RRelatorioEmbarqueRastreabilidade_v2 : public zui::Form {
    Q_OBJECT
public:
    explicit TF_RRelatorioEmbarqueRastreabilidade_v2(QWidget *owner);

    // Modal: shown only when the server's and the local clock differ by at most 0.125 day
    // (else a warning), and freed before returning in every case. Modeless: shown at once,
    // without the check; it lives on and frees itself when the user closes it.
    void ShowReportForm(bool Modal);

    // Whether the two clocks (days) differ by more than 0.125 day; both comparisons strict.
    static bool ClocksTooFarApart(zelta::DateTime server, zelta::DateTime local);

protected:
    // The clocks ShowReportForm compares: the database server's and this computer's.
    virtual zelta::DateTime serverClock();
    virtual zelta::DateTime localClock();
};

// The form of the latest call of the report export; null once that form is gone.
extern QPointer<TF_RRelatorioEmbarqueRastreabilidade_v2> F_RRelatorioEmbarqueRastreabilidade_v2;
