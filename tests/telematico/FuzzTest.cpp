/*
 * Each run reads one golden file and repeats a cycle a hundred times. It writes a mutant of the
 * file to mutant.017, loads it in FileViewer while counting rows, imports it with FileImporter
 * into the fixture's store, and checks the store. It then empties MOD_CU, MOD_770 and G_AnaErog.
 * mutate applies one of six kinds of damage drawn from a seeded generator, and always starts from
 * the unchanged original, so mutations never pile up.
 */
#include "TelematicoFixture.h"

#include "telematico/FileCheck.h"
#include "telematico/FileImporter.h"
#include "telematico/FileViewer.h"

#include <random>

using namespace telematico;

namespace {

// Seeded random mutations of real exported files, read by the checker, the viewer and the
// importer: nothing may crash, every row of the viewer keeps its five columns, and an agent is
// imported whole or not at all.
class FuzzTest : public TelematicoFixture {
protected:
    // A fixed seed makes every run draw the same mutants, so a failing iteration can be reproduced
    // from its SCOPED_TRACE number.
    std::mt19937 random{20170228};

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    QByteArray mutate(QByteArray bytes) {
        // Counts the whole 1900-byte records, which are used to aim changes at record starts.
        const int records = int(bytes.size() / 1900);
        // The highest index drawn is sizeof alphabet − 2, which leaves out the terminating NUL.
        // The last two bytes are outside ASCII.
        static const char alphabet[] = "ABCDEGHIJZ+/0123456789 '\";-\r\n\x80\xff";
        switch (pick(0, 5)) {
        case 0: // a few random bytes anywhere
            for (int i = pick(1, 8); i > 0; --i)
                bytes[pick(0, int(bytes.size()) - 1)] = char(pick(0, 255));
            break;
        case 1: // record letters
            for (int i = pick(1, 3); i > 0; --i)
                bytes[1900 * pick(0, records - 1)] = alphabet[pick(0, int(sizeof alphabet) - 2)];
            break;
        case 2: // slot codes and values
            for (int i = pick(1, 6); i > 0; --i) {
                // Slot s of record r starts at 1900·r + 89 + 24·s, with s from 0 to 74. For
                // example, record 1, slot 2, character 5 is at 1900 + 89 + 48 + 5 = 2042.
                const int at = 1900 * pick(0, records - 1) + 89 + 24 * pick(0, 74) + pick(0, 23);
                bytes[at] = alphabet[pick(0, int(sizeof alphabet) - 2)];
            }
            break;
        case 3: { // a record repeated elsewhere
            const int from = pick(0, records - 1);
            // Inserting at 1900 × k with k ≥ 1 leaves the first record in place and shifts the
            // later ones along by one record.
            bytes.insert(1900 * pick(1, records - 1), bytes.mid(1900 * from, 1900));
            break;
        }
        case 4: // cut
            // Any length from zero to the whole file, so both empty files and records cut part-way
            // occur.
            bytes.truncate(pick(0, int(bytes.size())));
            break;
        default: // heads: module numbers, fiscal codes
            // Offsets 1 to 45 of a record, which leaves the record letter at offset 0 alone.
            for (int i = pick(1, 4); i > 0; --i)
                bytes[1900 * pick(0, records - 1) + pick(1, 45)] =
                    alphabet[pick(0, int(sizeof alphabet) - 2)];
        }
        return bytes;
    }

    void run(const QString& golden, FileKind kind, unsigned quadri) {
        const QByteArray original = readAll(goldenPath(golden));
        ASSERT_FALSE(original.isEmpty());
        const QString path = this->path(QStringLiteral("mutant.017"));
        for (int iteration = 0; iteration < 100; ++iteration) {
            SCOPED_TRACE(iteration);
            const QByteArray mutant = mutate(original);
            QFile file(path);
            // Truncate is needed so that a mutant shorter than the previous one does not keep the
            // previous one's tail.
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(mutant);
            file.close();
            ui.clear();
            int rows = 0;
            int brokenRows = 0;
            FileViewer(ui).load(path, kind, [&](const ViewerRow& row) {
                ++rows;
                if (row.joined().split(QLatin1Char('\t')).size() != 5)
                    ++brokenRows;
            });
            EXPECT_EQ(brokenRows, 0);
            const ImportOutcome esito =
                FileImporter(*working, *general, ui, 0).run(path, kind, quadri);
            // The importer must close every transaction it opens, even on a refused or broken
            // file.
            EXPECT_EQ(working->transactionDepth(), 0);
            // Every imported row belongs to an agent of the register.
            EXPECT_EQ(
                working->scalar(QStringLiteral(
                                    "SELECT COUNT(*) FROM MOD_CU WHERE CodErogante NOT IN (SELECT "
                                    "CodErogante FROM G_AnaErog)"))
                        .toInt() +
                    working
                        ->scalar(
                            QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE CodErogante NOT IN "
                                           "(SELECT CodErogante FROM G_AnaErog)"))
                        .toInt(),
                0);
            // Every iteration starts from an empty register, so a refused file must leave it
            // empty.
            if (!esito.accepted) {
                EXPECT_EQ(working->scalar(QStringLiteral("SELECT COUNT(*) FROM G_AnaErog")).toInt(),
                          0);
            }
            if (esito.accepted) {
                EXPECT_GE(rows, 11); // the viewer shows at least record A
            }
            for (const char* table : {"MOD_CU", "MOD_770", "G_AnaErog"})
                working->execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        }
    }
};

} // namespace

TEST_F(FuzzTest, MutatedCuFiles) {
    run(QStringLiteral("cu_completo.017"), FileKind::CU, 0xF);
}

TEST_F(FuzzTest, Mutated770Files) {
    run(QStringLiteral("770_completo.017"), FileKind::M770, 0x3FF);
}
