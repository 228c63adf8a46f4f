#pragma once

#include <QFile>
#include <QString>
#include <array>

namespace telematico {

class Record;

// The electronic file being written: each record goes whole at the end of the file with one
// write, and the file keeps the number of records written of each counted type.
class TelematicoFile {
public:
    static constexpr int kCounters = 8;

    // Removes any file of that name and opens a new one; false when that is not possible.
    bool open(const QString& path);
    // Writes the record and adds one to `counter` (-1: none). Throws AppError when the disk
    // refuses the write.
    void write(const Record& record, int counter = -1);
    bool close();

    int counter(int n) const { return m_counters[size_t(n)]; }
    const QString& path() const { return m_path; }
    bool isOpen() const { return m_file.isOpen(); }

private:
    QFile m_file;
    QString m_path;
    std::array<int, kCounters> m_counters{};
};

} // namespace telematico
