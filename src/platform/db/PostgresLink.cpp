// Deadline-bound waits on a libpq connection's socket, and cancelling from another thread.
#include "platform/db/PostgresLink.h"

#include <poll.h>

#include <cerrno>

namespace zdb {

// Drives one libpq connection without blocking, so that waits for the server pass through
// waitSocket and its deadline. An exchange starts with beginExchange, which switches the modes;
// the caller queues its commands, flush sends them, next or copyData reads the answers, and
// finishPipeline or endExchange restores the modes. Failures end in lose, which closes an owned
// connection and throws LinkLost. The cancel handle is taken here and shared with other threads,
// hence its mutex.
PostgresLink::PostgresLink(PGconn *conn, bool owned, std::chrono::milliseconds serverTimeout)
    : conn_(conn)
    , owned_(owned)
    , timeout_(serverTimeout)
    , cancel_(PQgetCancel(conn)) {}

PostgresLink::~PostgresLink() {
    {
        std::lock_guard lock(cancelMutex_);
        if (cancel_) {
            PQfreeCancel(cancel_);
            cancel_ = nullptr;
        }
    }
    if (owned_ && conn_) {
        PQfinish(conn_);
    }
}

QString PostgresLink::errorText() const {
    return conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : QString();
}

void PostgresLink::lose(const QString &message) {
    // A repeated call closes nothing again but still throws, with its own message.
    if (!lost_) {
        lost_ = true;
        if (owned_ && conn_) {
            std::lock_guard lock(cancelMutex_);
            if (cancel_) {
                PQfreeCancel(cancel_);
                cancel_ = nullptr;
            }
            PQfinish(conn_);
            conn_ = nullptr;
        }
    }
    throw LinkLost(message);
}

void PostgresLink::beginExchange(bool pipeline) {
    wasNonBlocking_ = PQisnonblocking(conn_) != 0;
    if (!wasNonBlocking_ && PQsetnonblocking(conn_, 1) != 0) {
        lose(errorText());
    }
    // Remembers the pipeline mode only when this call enters it, so endExchange does not end a
    // pipeline the host had already opened.
    enteredPipeline_ = pipeline && PQpipelineStatus(conn_) == PQ_PIPELINE_OFF;
    if (enteredPipeline_ && PQenterPipelineMode(conn_) != 1) {
        lose(errorText());
    }
}

void PostgresLink::endExchange() {
    if (lost_ || !conn_) {
        return;
    }
    if (enteredPipeline_) {
        PQexitPipelineMode(conn_);
    }
    if (!wasNonBlocking_) {
        PQsetnonblocking(conn_, 0);
    }
}

void PostgresLink::finishPipeline() {
    // Each command's results, with the nullptr that ends them, must have been read before this;
    // anything but the synchronisation point here loses the link.
    PGresult *sync = next();
    const bool synced = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
    PQclear(sync);
    if (!synced) {
        lose(errorText());
    }
    endExchange();
}

void PostgresLink::cancel() {
    // Held throughout PQcancel, so a closing link waits instead of freeing the handle in use.
    std::lock_guard lock(cancelMutex_);
    if (cancel_) {
        char message[256];
        PQcancel(cancel_, message, sizeof message);
    }
}

void PostgresLink::waitSocket(Wait what) {
    const int socket = PQsocket(conn_);
    if (socket < 0) {
        lose(errorText());
    }
    pollfd fd{socket, short(what == Wait::Read ? POLLIN : POLLIN | POLLOUT), 0};
    // Set once per wait: a signal resumes with the time left, while a new wait starts afresh. The
    // timeout thus bounds a silence, not the whole statement.
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Clamped at zero because poll takes a negative timeout as "wait forever".
        const int rc = poll(&fd, 1, int(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        if (rc > 0) {
            return;
        }
        if (rc < 0 && errno == EINTR) {
            continue;
        }
        if (rc < 0) {
            lose(
                QStringLiteral("Falha ao esperar pelo servidor PostgreSQL (errno %1).").arg(errno));
        }
        // Nothing came within the timeout: the server is frozen or the network is gone.
        cancel();
        // cancel() has released cancelMutex_ by now; lose() may lock it again, which one thread
        // cannot do twice at once.
        lose(QStringLiteral("O servidor PostgreSQL não respondeu em %1 segundos; a conexão foi "
                            "encerrada.")
                 .arg(double(timeout_.count()) / 1000.0));
    }
}

void PostgresLink::flush() {
    for (;;) {
        const int rc = PQflush(conn_);
        if (rc == 0) {
            return;
        }
        if (rc < 0) {
            lose(errorText());
        }
        waitSocket(Wait::ReadOrWrite);
        // Reading keeps the server from blocking on its own output while we still send.
        if (PQconsumeInput(conn_) == 0) {
            lose(errorText());
        }
    }
}

PGresult *PostgresLink::next() {
    while (PQisBusy(conn_)) {
        waitSocket(Wait::Read);
        if (PQconsumeInput(conn_) == 0) {
            lose(errorText());
        }
    }
    return PQgetResult(conn_);
}

int PostgresLink::copyData(char **buffer) {
    for (;;) {
        // The last argument asks for no blocking: 0 means that no whole row has arrived yet, so
        // the loop waits and reads more.
        const int length = PQgetCopyData(conn_, buffer, 1);
        if (length > 0 || length == -1) {
            return length;
        }
        if (length == -2) {
            lose(errorText());
        }
        waitSocket(Wait::Read);
        if (PQconsumeInput(conn_) == 0) {
            lose(errorText());
        }
    }
}

} // namespace zdb
