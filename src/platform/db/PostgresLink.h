// One libpq connection as the PostgreSQL driver talks over it: commands go out without
// blocking, and every wait for the server has a deadline of its own (TCP keepalives do not
// notice a frozen server, whose kernel keeps answering them). When the server sends nothing
// for the whole timeout, the link sends a cancel, closes an owned connection and is lost.
#pragma once

#include <QString>

#include <libpq-fe.h>

#include <chrono>
#include <mutex>
#include <stdexcept>

namespace zdb {

// Thrown when the link is lost: the server went away, or sent nothing within the timeout.
class LinkLost : public std::runtime_error {
public:
    explicit LinkLost(const QString &message)
        : std::runtime_error(message.toStdString())
        , message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

class PostgresLink {
public:
    // `owned`: the link finishes the connection when it goes; a host's stays open.
    PostgresLink(PGconn *conn, bool owned, std::chrono::milliseconds serverTimeout);
    ~PostgresLink();
    PostgresLink(const PostgresLink &) = delete;
    PostgresLink &operator=(const PostgresLink &) = delete;

    PGconn *conn() const { return conn_; }
    bool isLost() const { return lost_; }

    // Puts the connection in the non-blocking mode (and the pipeline mode, unless `pipeline`
    // is false) for one exchange and back as it was afterwards (a host's connection is left
    // as the host had it).
    void beginExchange(bool pipeline = true);
    void endExchange();
    // Reads the pipeline's synchronisation point, then ends the exchange.
    void finishPipeline();

    // Sends what libpq holds in its buffer, waiting for the socket within the deadline.
    void flush();
    // The next result of the pipeline (nullptr ends one command's results), waiting within
    // the deadline. Throws LinkLost.
    PGresult *next();

    // The next row of a COPY TO STDOUT into `buffer` (freed with PQfreemem): its length, or
    // -1 at the end of the copy, waiting within the deadline. Throws LinkLost.
    int copyData(char **buffer);

    // Cancels the command the server runs now; any thread.
    void cancel();
    // The text libpq gives for the connection's last failure.
    QString errorText() const;
    // Marks the link lost with `message` (closing an owned connection) and throws it.
    [[noreturn]] void lose(const QString &message);

private:
    enum class Wait { Read, ReadOrWrite };
    // Waits until the socket is ready; throws LinkLost after the timeout without a byte.
    void waitSocket(Wait what);

    PGconn *conn_;
    bool owned_;
    std::chrono::milliseconds timeout_;
    bool lost_ = false;
    bool wasNonBlocking_ = false;
    bool enteredPipeline_ = false;
    std::mutex cancelMutex_; // guards cancel_ against the link closing
    PGcancel *cancel_ = nullptr;
};

} // namespace zdb
