// Where a program's output file goes, decided before anything is written. A regular file (or a
// name not taken yet) is replaced whole: the output is built in a temporary file beside it and
// renamed over it once complete. A FIFO or a character device (a pipe, /dev/null, a terminal)
// cannot be replaced, so it is written in place. Anything else (a folder, a socket, a block
// device), and any output that is the same file as one of the program's inputs, whatever path
// names it, is refused. The temporary files hold a lock while their writer lives, so a later
// run can tell a killed run's leftovers from a file still being written.
#pragma once

#include <QString>
#include <QStringList>

namespace zelta {

enum class OutputMode {
    Replace, // a regular file, or none yet
    InPlace, // a FIFO or a character device
};

// Throws std::runtime_error with a sentence for the user.
OutputMode checkOutputTarget(const QString &path, const QStringList &inputs = {});

// An exclusive lock on a file, held while the object lives (flock: independent of the record
// locks a database keeps on the same file).
class TemporaryLock {
public:
    TemporaryLock() = default;
    explicit TemporaryLock(const QString &path); // no lock when the file cannot be opened
    ~TemporaryLock();
    TemporaryLock(TemporaryLock &&other) noexcept;
    TemporaryLock &operator=(TemporaryLock &&other) noexcept;
    TemporaryLock(const TemporaryLock &) = delete;
    TemporaryLock &operator=(const TemporaryLock &) = delete;

    bool isLocked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Removes the files of `folder` whose names match `pattern` (a regular expression matched
// against the whole name) and that no living process holds locked: leftovers of a run that
// was killed. With each, the files named it plus one of `companions` ("-journal"). Returns how
// many were removed.
int removeStaleTemporaries(const QString &folder, const QString &pattern,
                           const QStringList &companions = {});

// The pattern of a name made of `prefix`, six characters of a temporary file's template, and
// `suffix`, every other character literal.
QString temporaryNamePattern(const QString &prefix, const QString &suffix);

} // namespace zelta
