/*
 * Runs the content checks on the faulty office built by UfficioDifettoso, once on the store
 * through controllaArchivio and once on the CU file exported from it through controllaFile, and
 * expects the same seeded findings from both. Other cases damage or shorten the exported file, add
 * a second agent with the same code, write 770 rows, or format a Risultato as a text report and as
 * TSV. verifica, from the fixture, requires each expected rule exactly once in its place and fails
 * on any finding left over.
 */
#include "UfficioDifettoso.h"

#include "controlli/ControlliArchivio.h"
#include "controlli/ControlliFile.h"
#include "controlli/RapportoControlli.h"
#include "controlli/Regola.h"
#include "telematico/SupportoTelematicoCU.h"

#include <QTextStream>

namespace {

using controlli::Gravita;

class ControlliTest : public UfficioDifettoso {
protected:
    // Exports the CU of the given agents into the fixture's "cu" folder and returns the written
    // file's path. A failed export or one with errors is recorded as a failure, but the path is
    // still returned.
    QString esportaCU(const QList<int>& eroganti) {
        telematico::ExportRequestCU richiesta;
        richiesta.agents = eroganti;
        richiesta.folder = path(QStringLiteral("cu"));
        const telematico::ExportOutcome esito =
            telematico::SupportoTelematicoCU(*working, *general, ui).run(richiesta);
        EXPECT_TRUE(esito.written && !esito.errors);
        return esito.path;
    }
    // The ASSERT returns from this helper only; the calling test carries on.
    void scrivi(const QString& file, const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
};

TEST_F(ControlliTest, TheStoreShowsEachSeededFaultOnceWhereItIs) {
    const controlli::Risultato risultato =
        controlli::controllaArchivio(*working, *general, {kErogante, kDoppione}, {true, false});
    QList<Atteso> previsti = attesi;
    // The second agent has the first one's fiscal code.
    previsti << Atteso{"DUP-02", Gravita::Scarto, {}, {}};
    verifica(risultato, previsti);
    EXPECT_TRUE(risultato.errori.isEmpty());
}

TEST_F(ControlliTest, AgentsMissingFromTheRegisterAreNoRepeatedAgent) {
    // Neither has a fiscal code: the export refuses them, the checks have nothing to say.
    const controlli::Risultato risultato =
        controlli::controllaArchivio(*working, *general, {998, 999}, {});
    // Agents 998 and 999 were never seeded, so sharing a missing code does not raise DUP-02.
    EXPECT_EQ(risultato.totale(), 0);
}

TEST_F(ControlliTest, TheExportedFileShowsTheSameFaultsWithTheirRecords) {
    const QString file = esportaCU({kErogante});
    const controlli::Risultato risultato = controlli::controllaFile(file, *general);
    verifica(risultato, attesi);
    for (const controlli::Rilievo& rilievo : risultato.rilievi()) {
        // Every finding must sit in a record numbered above 2 and name the agent's code.
        EXPECT_GT(rilievo.record, 2) << rilievo.regola.toStdString();
        EXPECT_EQ(rilievo.erogante, cfErogante);
    }
    // Records are 1900 bytes long, so the file size gives the record count; 13300 bytes would be 7
    // records.
    EXPECT_EQ(risultato.record, int(QFileInfo(file).size() / 1900));
}

TEST_F(ControlliTest, TheFrameFindingsOfTheWholeFileCheckAreCountedIn) {
    const QByteArray bytes = readAll(esportaCU({kErogante}));
    // A control character inside record 3.
    QByteArray danneggiato = bytes;
    // 2*1900+500 = 4300, which lies in record 3 (bytes 3800 to 5699). Its Atteso below carries the
    // record type "tipo D" where a field would go.
    danneggiato[2 * 1900 + 500] = '\x07';
    scrivi(path(QStringLiteral("danneggiato")), danneggiato);
    controlli::Risultato risultato =
        controlli::controllaFile(path(QStringLiteral("danneggiato")), *general);
    QList<Atteso> previsti = attesi;
    previsti << Atteso{"TEL-02", Gravita::Scarto, {}, QStringLiteral("tipo D")};
    verifica(risultato, previsti);
    // A file cut short is refused as a whole and not read further.
    scrivi(path(QStringLiteral("corto")), bytes.left(bytes.size() - 1));
    risultato = controlli::controllaFile(path(QStringLiteral("corto")), *general);
    // Only one finding is allowed: none of the content faults in attesi may appear.
    ASSERT_EQ(risultato.totale(), 1);
    EXPECT_EQ(risultato.rilievi().first().regola, QStringLiteral("TEL-01"));
    EXPECT_TRUE(risultato.rilievi().first().messaggio.contains(QStringLiteral("Lunghezza")));
}

TEST_F(ControlliTest, AnAgentTwiceInAFileIsTheFramesFindingOnce) {
    // Both agents have the same fiscal code: the second record B repeats the first.
    const controlli::Risultato risultato =
        controlli::controllaFile(esportaCU({kErogante, kDoppione}), *general);
    QList<Atteso> previsti = attesi;
    previsti << Atteso{"TEL-02", Gravita::Scarto, {}, QStringLiteral("tipo B")};
    verifica(risultato, previsti);
    const auto ripetuto = std::find_if(
        risultato.rilievi().cbegin(), risultato.rilievi().cend(),
        [](const controlli::Rilievo& r) { return r.regola == QLatin1String("TEL-02"); });
    ASSERT_NE(ripetuto, risultato.rilievi().cend());
    // The message points back to the earlier B record, number 2.
    EXPECT_TRUE(ripetuto->messaggio.contains(QStringLiteral("già presente nel record B n. 2")))
        << ripetuto->messaggio.toStdString();
}

TEST_F(ControlliTest, The770WithholdingsPaidAreSetAgainstThoseCertified) {
    // 300 paid under 1001 in 2016 against 200 + 100 + 200 + 100 + 100 + 100 certified, the
    // payment of 2015 left out; nothing paid under 1040 against 250 certified.
    q770(kErogante, 1, QStringLiteral("BA001002"), cfErogante);
    // Row 002 holds a 2016 payment of 300,00 and row 003 a 2015 payment of 999,00, both under code
    // 1001.
    for (const auto& [riga, periodo, ritenute] : QList<std::tuple<QString, QString, QString>>{
             {"002", "122016", "300,00"}, {"003", "122015", "999,00"}}) {
        q770(kErogante, 1, QStringLiteral("ST") + riga + QStringLiteral("001"), periodo);
        q770(kErogante, 1, QStringLiteral("ST") + riga + QStringLiteral("002"), ritenute);
        q770(kErogante, 1, QStringLiteral("ST") + riga + QStringLiteral("011"),
             QStringLiteral("1001"));
    }
    const controlli::Risultato risultato =
        controlli::controllaArchivio(*working, *general, {kErogante}, {false, true});
    // The campo of these two warnings holds the names kCampoVersatoLD and kCampoVersatoAU, not a
    // field code.
    verifica(
        risultato,
        {{"IMP-04", Gravita::Segnalazione, {}, QString::fromUtf8(controlli::kCampoVersatoLD)},
         {"IMP-05", Gravita::Segnalazione, {}, QString::fromUtf8(controlli::kCampoVersatoAU)}});
    ASSERT_EQ(risultato.rilievi().size(), 2);
    // -200,00 is 300,00 in ST minus 500,00 in the CUs. The 999,00 of row 003 is not part of the
    // 300,00.
    EXPECT_EQ(risultato.rilievi().first().messaggio,
              QStringLiteral("ritenute di lavoro dipendente: 300,00 nel quadro ST, 500,00 nelle "
                             "CU, differenza -200,00"));
}

TEST_F(ControlliTest, TheReportCountsTheRefusalsFirstAndGroupsByAgentAndPayee) {
    const controlli::Risultato risultato =
        controlli::controllaArchivio(*working, *general, {kErogante}, {true, false});
    QString testo;
    QTextStream out(&testo);
    controlli::scriviRapporto(out, risultato);
    out.flush();
    const QStringList righe = testo.split(QLatin1Char('\n'));
    // The first line gives the refusal and warning totals, before any group.
    EXPECT_EQ(righe.first(), QStringLiteral("Scarti: %1 - Segnalazioni: %2")
                                 .arg(risultato.scarti())
                                 .arg(risultato.segnalazioni()));
    // The agent's header appears only once, even though the agent has many payees.
    EXPECT_EQ(righe.count(QStringLiteral("Erogante 001 (00010000016)")), 1);
    EXPECT_EQ(righe.count(QStringLiteral("  Percipiente ") + familiari), 1);
    const qsizetype gruppo = righe.indexOf(QStringLiteral("  Percipiente ") + familiari);
    // Within a payee the refusals come before the warnings.
    EXPECT_TRUE(righe.at(gruppo + 1)
                    .startsWith(QStringLiteral("    [scarto] CF-01 modulo 1, "
                                               "campo DB601004: codice fiscale "
                                               "non valido: RSSMRA80A01H501X")))
        << righe.at(gruppo + 1).toStdString();

    QString tsv;
    QTextStream tsvOut(&tsv);
    controlli::scriviTsv(tsvOut, risultato);
    tsvOut.flush();
    const QStringList tsvRighe = tsv.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One header line plus one line per finding, and each line has seven tabs, so eight columns.
    EXPECT_EQ(tsvRighe.size(), risultato.totale() + 1);
    for (const QString& riga : tsvRighe)
        EXPECT_EQ(riga.count(QLatin1Char('\t')), 7) << riga.toStdString();
}

} // namespace
