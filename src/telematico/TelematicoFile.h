#pragma once

#include <QSaveFile>
#include <QString>
#include <array>
#include <memory>

namespace telematico {

class Record;

// The electronic file being written: each record goes whole at the end of the file with one
// write, and the file keeps the number of records written of each counted type. The records
// go to a new file beside the target, which takes the target's name only when the file is
// complete: until then an earlier file of that name stays as it was, and a file that cannot
// be finished leaves nothing behind.
class TelematicoFile {
public:
    static constexpr int kCounters = 8;
    // The run-time error number of file access.
    static constexpr int kFileAccessError = 75;

    TelematicoFile();
    ~TelematicoFile();

    // Starts a new file for `path`; false when that is not possible.
    bool open(const QString& path);
    // Writes the record and adds one to `counter` (-1: none). Throws AppError when the disk
    // refuses the write.
    void write(const Record& record, int counter = -1);
    // Puts the complete file in place of the target; false when that is not possible
    // (errorString() tells why), and then nothing is left behind.
    bool close();
    const QString& errorString() const { return m_error; }
    // Drops what was written: the target stays as it was.
    void discard();

    int counter(int n) const { return m_counters[size_t(n)]; }
    const QString& path() const { return m_path; }
    bool isOpen() const { return m_file != nullptr; }

    // Copies `source` over `target` in the same way: the target is replaced only by a whole
    // copy. False when the copy could not be made.
    static bool copy(const QString& source, const QString& target);

private:
    std::unique_ptr<QSaveFile> m_file;
    QString m_path;
    QString m_error;
    std::array<int, kCounters> m_counters{};
};

} // namespace telematico
