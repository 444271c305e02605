// Stepwise jobs with a cancel dialog or under the wait cursor.
#include "platform/reportui/CancelDialogRunner.h"

#include "platform/report/ReportTexts.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace zreport {

namespace {

// Time given to the job per turn of the event loop: short enough for the dialog to answer
// a click at once, long enough for the work to dominate.
constexpr int kSliceMs = 40;

class CancelDialog : public QDialog {
public:
    CancelDialog(const JobSteps &job, const QString &title, QWidget *parent)
        : QDialog(parent)
        , job_(job) {
        setObjectName(QStringLiteral("ReportCancelDialog"));
        setWindowTitle(title);
        setModal(true);
        auto *layout = new QVBoxLayout(this);
        label_ = new QLabel(this);
        label_->setMinimumWidth(260);
        layout->addWidget(label_);
        auto *cancel = new QPushButton(ReportTexts::current().cancel, this);
        cancel->setObjectName(QStringLiteral("cancelButton"));
        layout->addWidget(cancel, 0, Qt::AlignHCenter);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, &CancelDialog::work);
        label_->setText(job_.progress ? job_.progress() : QString());
    }

    // True when the job ran to its end.
    bool runJob() {
        timer_.start();
        const int result = exec();
        timer_.stop();
        if (error_) {
            std::rethrow_exception(error_);
        }
        return result == QDialog::Accepted;
    }

private:
    void work() {
        QElapsedTimer slice;
        slice.start();
        try {
            while (slice.elapsed() < kSliceMs) {
                if (!job_.step()) {
                    timer_.stop();
                    accept();
                    return;
                }
            }
            if (job_.progress) {
                label_->setText(job_.progress());
            }
        } catch (...) {
            error_ = std::current_exception();
            timer_.stop();
            reject();
        }
    }

    const JobSteps &job_;
    QLabel *label_;
    QTimer timer_;
    std::exception_ptr error_;
};

} // namespace

bool CancelDialogRunner::run(const JobSteps &job, bool showDialog, const QString &title,
                             QWidget *parent) {
    if (showDialog && qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr) {
        CancelDialog dialog(job, title, parent);
        return dialog.runJob();
    }
    const zui::WaitCursor hourglass;
    while (job.step()) {
    }
    return true;
}

} // namespace zreport
