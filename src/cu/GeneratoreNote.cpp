/*
 * Builds the annotations of one employee's certification from the payroll values held in
 * StatoImportazione. VerificaNote either empties the buffer or runs costruisci, which appends
 * lines through aggiungi. At the buffer limit, NoteEccedenti ends the build with a warning, and
 * the lines added so far stay in the buffer. For an heir, erede rewrites the shared values, so
 * every check costruisci makes after that call reads the heir's data. VerificaNoteCodici tests its
 * own conditions and writes the codes of the notes that are due as DN0010nn fields, in the order
 * of codici().
 */
#include "cu/GeneratoreNote.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "cu/ScrittoreCU.h"
#include "cu/StatoImportazione.h"

#include <vector>

namespace cu {

namespace {

// Raised when the buffer is full; ends the build with its own message.
struct NoteEccedenti {};

// The euro sign and a space, placed before every amount in the texts.
const QString kEuro = QStringLiteral("\u20AC ");

// One GL line: the payroll code whose value it shows and its fixed-width label.
struct VoceGL {
    int code;
    const char* label;
};
// The GL items in the order of their lines.
const VoceGL kVociGL[] = {
    {2645, "  -IRPEF/730 NON TRATT. DICH.:                       "},
    {2646, "  -ADDIZIONALE REGIONALE/730 NON TRATT. DICH.:       "},
    {2647, "  -ADDIZIONALE COMUNALE/730 NON TRATT. DICH.:        "},
    {2648, "  -CEDOLARE SECCA NON TRATT. DICH.:                  "},
    {2652, "  -IRPEF/730 NON TRATT. CONIUGE:                     "},
    {2653, "  -ADDIZIONALE REGIONALE/730 NON TRATT. CONIUGE:     "},
    {2654, "  -ADDIZIONALE COMUNALE/730 NON TRATT. CONIUGE:      "},
    {2655, "  -CEDOLARE SECCA NON TRATT. CONIUGE:                "},
};

} // namespace

// Both references are kept, so stato and ui must outlive the generator.
GeneratoreNote::GeneratoreNote(StatoImportazione& stato, base::Ui& ui) : m_stato(stato), m_ui(ui) {}

const QStringList& GeneratoreNote::codici() {
    // Built once on the first call: 47 two-letter codes split on single spaces, whose positions
    // fix the order in which VerificaNoteCodici writes them.
    static const QStringList list =
        QStringLiteral("AA AB AC AD AG AH AI AK AL AN AO AP AQ AR AU AV AW AX AY "
                       "BB BC BD BE BF BG BH BI BL BM BN BP BR BS BT BV BW BY BZ "
                       "CC CF CG CH CM CN GI GL ZZ")
            .split(QLatin1Char(' '));
    return list;
}

void GeneratoreNote::VerificaNote(bool azzera) {
    // Resetting returns at once and builds nothing.
    if (azzera) {
        m_stato.AzzeraNote();
        return;
    }
    try {
        costruisci();
    } catch (const NoteEccedenti&) {
        // The buffer keeps the lines added before the limit, and the warning names the employee by
        // CodDipendente.
        m_ui.warning(QStringLiteral("Annotazioni eccedenti il limite massimo per il percipiente ") +
                         QString::number(m_stato.CodDipendente) + QStringLiteral("!"),
                     base::programTitle());
    } catch (const base::AppError& error) {
        // Any other error is counted in errori and reported, and the build ends where it stopped.
        ++m_stato.errori;
        base::reportError(m_ui, error, QStringLiteral("VerificaNote"), base::ModuleKind::Modulo,
                          QStringLiteral("CUD"));
    }
}

void GeneratoreNote::aggiungi(const QString& line) {
    // The check comes before the write, so the throw leaves the buffer and prossimaNota unchanged.
    if (m_stato.prossimaNota > StatoImportazione::kMaxAnnotazioni)
        throw NoteEccedenti{};
    // Post-increment: the line goes at the current index, and the next line moves one slot on.
    m_stato.Annotazioni[std::size_t(m_stato.prossimaNota++)] = line;
}

QString GeneratoreNote::importo(int code) const {
    // Formats with the amount format of the import state.
    return m_stato.valori.formattato(code, m_stato.formatoImporti);
}

QString GeneratoreNote::allineato(int code) const {
    // Pads on the left to 13 characters so the amounts line up. An 8-character amount gets 5
    // spaces, and an amount longer than 13 characters is not cut.
    return importo(code).rightJustified(13, QLatin1Char(' '));
}

bool GeneratoreNote::dipendenteOrdinario() const {
    // An empty kind counts as ordinary; only E and N are excluded.
    const QString kind = m_stato.valori.testo(122);
    return kind != QLatin1String("E") && kind != QLatin1String("N");
}

bool GeneratoreNote::addizionaliTrattenute() const {
    const ValoriDP& v = m_stato.valori;
    // An unset 1166 never qualifies. Otherwise 1166 plus 1176, less the nine codes, rounded half
    // away from zero to cents, must come to zero. For example, 300.00 in 1166, with 200.00 in
    // 1164, 100.00 in 1165 and the rest zero, gives 0, so the result is true.
    if (!v.impostato(1166))
        return false;
    base::Importo resto = v.numero(1166) + v.numero(1176);
    for (int code : {1164, 1165, 936, 963, 1121, 934, 1257, 1059, 1060})
        resto -= v.numero(code);
    return resto.rounded(2, base::Rounding::HalfAwayFromZero).isZero();
}

void GeneratoreNote::costruisci() {
    // Every build starts from an empty buffer: lines of an earlier, longer build of the same
    // employee must not survive behind the new ones.
    m_stato.AzzeraNote();
    const ValoriDP& v = m_stato.valori;
    // True as soon as one of the codes is set.
    auto any = [&](std::initializer_list<int> codes) {
        for (int code : codes)
            if (v.impostato(code))
                return true;
        return false;
    };
    // Heir status follows a non-empty erco column of the register row; VerificaNoteCodici reads
    // this flag as well.
    m_stato.Erede = !m_stato.registro.testo(QStringLiteral("erco")).trimmed().isEmpty();

    // The notes in this block are added only for ordinary employees.
    if (dipendenteOrdinario()) {
        if (any({976, 977})) {
            // With 976 alone, the line ends in " - ". With 977 alone, it starts "AH-COMPENSI".
            // With both, the two parts share one line.
            QString line;
            if (v.impostato(976))
                line = QStringLiteral("AH-EROGAZIONI LIBERALI IN NATURA: ") + kEuro + importo(976) +
                       QStringLiteral(" - ");
            if (v.impostato(977))
                line = (line.isEmpty() ? QStringLiteral("AH-") : line) +
                       QStringLiteral("COMPENSI IN NATURA: ") + kEuro + importo(977);
            aggiungi(line);
        }
        if (addizionaliTrattenute()) {
            aggiungi(QStringLiteral("AL-LE ADDIZIONALI REGIONALE E COMUNALE ALL'IRPEF DOVUTE "
                                    "SONO STATE INTERAMENTE"));
            aggiungi(QStringLiteral("   TRATTENUTE."));
        }
        if (v.uguale(1196, 1))
            aggiungi(QStringLiteral(
                "AV-SPESE SANITARIE RIMBORSATE PER EFFETTO DI ASSICURAZIONI SANITARIE."));
        if (v.impostato(1079)) {
            aggiungi(QStringLiteral("AU-LE SPESE SANITARIE RIMBORSATE PER EFFETTO DEI CONTRIBUTI "
                                    "PER ASSISTENZA SANITARIA "));
            // AU always opens with the same line. 940 then chooses between the three-line
            // deducible text with its amount and the one-line non-deducible text.
            if (v.impostato(940)) {
                aggiungi(QStringLiteral(
                    "   SONO DEDUCIBILI O DETRAIBILI IN SEDE DI DICHIARAZIONE DEI REDDITI "));
                aggiungi(QStringLiteral(
                    "   IN PROPORZIONE ALLA QUOTA DI CONTRIBUTI ECCEDENTE EURO 3.615,20; "));
                aggiungi(QStringLiteral("   TALE QUOTA E' PARI A ") + kEuro + importo(940));
            } else {
                aggiungi(QStringLiteral(
                    "   NON SONO DEDUCIBILI O DETRAIBILI IN SEDE DI DICHIARAZIONE DEI REDDITI; "));
            }
        }
        if (any({1197, 897, 898, 1236})) {
            aggiungi(QStringLiteral("AI-INFORMAZIONI RELATIVE AL REDDITO:"));
            // 1236 equal to 1 or 2 adds the matching kind line; any other value adds none.
            if (v.uguale(1236, 1))
                aggiungi(QStringLiteral("  -TIPOLOGIA: REDDITO DI LAVORO DIPENDENTE"));
            else if (v.uguale(1236, 2))
                aggiungi(QStringLiteral("  -TIPOLOGIA: REDDITO DI LAVORO PARASUBORDINATO"));
            if (v.impostato(897))
                aggiungi(QStringLiteral("  -IMPORTO DI LAVORO DIPENDENTE:      ") + kEuro +
                         allineato(897));
            if (v.impostato(898))
                aggiungi(QStringLiteral("  -IMPORTO DI LAVORO PARASUBORDINATO: ") + kEuro +
                         allineato(898));
        }
        // BB and BN put kAnnoRedditi and kAnnoDichiarazione into their first lines.
        if (v.uguale(1891, 1)) {
            aggiungi(QStringLiteral("BB-SALDO ") + kAnnoRedditi +
                     QStringLiteral(" DELL'ADDIZIONALE COMUNALE ALL'IRPEF NON OPERATA IN QUANTO "
                                    "IN POSSESSO"));
            aggiungi(QStringLiteral("   DEI REQUISITI REDDITUALI PER USUFRUIRE INTERAMENTE DELLA "
                                    "FASCIA DI ESENZIONE"));
            aggiungi(QStringLiteral("   DELIBERATA"));
        }
        if (v.uguale(1892, 1)) {
            aggiungi(
                QStringLiteral("BN-ACCONTO ") + kAnnoDichiarazione +
                QStringLiteral(" DELL'ADDIZIONALE COMUNALE ALL'IRPEF NON OPERATA IN QUANTO IN"));
            aggiungi(QStringLiteral("   POSSESSO DEI REQUISITI REDDITUALI PER USUFRUIRE "
                                    "INTERAMENTE DELLA FASCIA DI"));
            aggiungi(QStringLiteral("   ESENZIONE DELIBERATA."));
        }
        if (v.impostato(939)) {
            aggiungi(QStringLiteral("BH-IN ASSENZA DI ALTRI REDDITI OLTRE QUELLI CERTIFICATI, IL "
                                    "CONTRIBUENTE POTRA'"));
            aggiungi(QStringLiteral("   CHIEDERE IL RIMBORSO DEL CREDITO NON RICONOSCIUTO (PUNTO "
                                    "365) IN SEDE DI "));
            aggiungi(QStringLiteral("   DICHIARAZIONE DEI REDDITI."));
        }
        if (v.impostato(843)) {
            aggiungi(QStringLiteral("BI-IN ASSENZA DI ALTRI REDDITI OLTRE QUELLI CERTIFICATI, IL "
                                    "CONTRIBUENTE POTRA'"));
            aggiungi(QStringLiteral("   CHIEDERE IL RIMBORSO DEL CREDITO NON RICONOSCIUTO (PUNTO "
                                    "371) IN SEDE"));
            aggiungi(QStringLiteral("   DI DICHIARAZIONE DEI REDDITI."));
        }
        if (v.impostato(2503))
            aggiungi(QStringLiteral("BL-AMMONTARE TOTALE EROGATO DEL BONUS E DELLE STOCK OPTION, "
                                    "IMPORTO ") +
                     importo(2503));
        if (v.impostato(1893))
            aggiungi(QStringLiteral("BQ-REDDITI TOTALMENTE ESENTATI DA IMPOSIZIONE: IMPORTO DEL "
                                    "REDDITO PERCEPITO ") +
                     kEuro + importo(1893));
        if (v.testoUguale(209, QStringLiteral("S"))) {
            aggiungi(QStringLiteral("BY-OBBLIGO DA PARTE DEL CONTRIBUENTE DI PRESENTARE"));
            aggiungi(QStringLiteral("   LA DICHIARAZIONE DEI REDDITI."));
        }
        if (v.impostato(1120)) {
            aggiungi(QStringLiteral("CH-IMPORTO DEI CONTRIBUTI FRUITI IN SOSTITUZIONE DEL PREMIO "
                                    "DI RISULTATO, NON DEDOTTI"));
            aggiungi(
                QStringLiteral("   IN QUANTO SUPERIORE ALL'AMMONTARE DEL PREMIO AGEVOLABILE ") +
                kEuro + importo(1120));
        }
        if (v.impostato(1128)) {
            aggiungi(QStringLiteral("CM-REDDITI ESENTATI DA IMPOSIZIONE IN ITALIA: IMPORTO DEL "
                                    "REDDITO ESENTE PERCEPITO "));
            aggiungi(QStringLiteral("   ") + kEuro + importo(1128));
        }
        // The GL heading comes when any of its eight codes is set. It is followed by one aligned
        // line for each set code, in kVociGL order.
        if (any({2645, 2652, 2646, 2653, 2647, 2654, 2648, 2655})) {
            aggiungi(QStringLiteral(
                "GL-IMPORTI NON TRATTENUTI DAL SOSTITUTO A SEGUITO DI ASSISTENZA FISCALE"));
            for (const VoceGL& item : kVociGL)
                if (v.impostato(item.code))
                    aggiungi(QString::fromLatin1(item.label) + kEuro + allineato(item.code));
        }
    }

    // From here on the notes apply to every kind of employee.
    if (v.uguale(1885, 1)) {
        aggiungi(QStringLiteral("CC-IN PRESENZA DI CONTRIBUTI PER PREVIDENZA COMPLEMENTARE "
                                "CERTIFICATI IN PIU'"));
        aggiungi(QStringLiteral("   CERTIFICAZIONI UNICHE NON CONGUAGLIATE, VERIFICARE CHE NON "
                                "SIANO SUPERATI"));
        aggiungi(QStringLiteral("   I LIMITI DI DEDUCIBILITA' PREVISTI DALLE NORME."));
    }
    if (v.uguale(2519, 1)) {
        aggiungi(QStringLiteral("CF-IN CASO DI UTILIZZO DELLA DICHIARAZIONE PRECOMPILATA "
                                "PREDISPOSTA DALL'AGENZIA"));
        aggiungi(QStringLiteral("   DELLE ENTRATE VERIFICARE I DATI FORNITI DALLA PRESENTE "
                                "CERTIFICAZIONE IN QUANTO"));
        aggiungi(QStringLiteral("   POTREBBERO ESSERE NON COINCIDENTI CON LA DICHIARAZIONE "
                                "PRECOMPILATA A SEGUITO DI"));
        aggiungi(QStringLiteral("   VARIAZIONE DELLA CERTIFICAZIONE UNICA ") + kAnnoDichiarazione +
                 QStringLiteral(" AVVENUTA DOPO IL 7 MARZO."));
    }
    if (v.uguale(2521, 1))
        aggiungi(QStringLiteral(
            "GI-LE OPERAZIONI DI CONGUAGLIO SONO STATE EFFETTUATE DAL SOSTITUTO ESTINTO"));
    // erede runs after GI and before AC, AY and AN, so those three read values it has already
    // rewritten.
    if (m_stato.Erede)
        erede();
    if (v.uguale(1886, 1)) {
        aggiungi(QStringLiteral("AC-LA DETRAZIONE PER CARICHI DI FAMIGLIA E' STATA CALCOLATA IN "
                                "RELAZIONE ALLA DURATA"));
        aggiungi(QStringLiteral("   DEL RAPPORTO DI LAVORO."));
    }
    // AY needs 150 equal to S and at least one of 926 and 927. The rate line follows only when 141
    // is A.
    if (v.testoUguale(150, QStringLiteral("S")) && any({926, 927})) {
        aggiungi(QStringLiteral("AY-TRATTAMENTO DI FINE RAPPORTO ED ALTRE INDENNITA':"));
        if (v.impostato(926))
            aggiungi(QStringLiteral("  -T.F.R. MATURATO AL 31/12/2000:  ") + kEuro + importo(926));
        if (v.impostato(927))
            aggiungi(QStringLiteral("  -T.F.R. MATURATO DAL 01/01/2001: ") + kEuro + importo(927));
        if (v.testo(141) == QLatin1String("A"))
            aggiungi(QStringLiteral("  -TRATTASI DI ANTICIPAZIONE, ALIQUOTA APPLICATA: ") +
                     v.testo(980) + QStringLiteral("%"));
    }
    if (v.uguale(1171, 1)) {
        aggiungi(
            QStringLiteral("AN-LA DETRAZIONE MINIMA E' STATA RAGGUAGLIATA AL PERIODO DI LAVORO."));
        aggiungi(
            QStringLiteral("   IL PERCIPIENTE POTRA' USUFRUIRE DELLA DETRAZIONE PER L'INTERO "));
        aggiungi(QStringLiteral("   ANNO IN SEDE DI DICHIARAZIONE DEI REDDITI."));
    }
}

void GeneratoreNote::erede() {
    ValoriDP& v = m_stato.valori;
    const RigaDati& r = m_stato.registro;
    // The AB lines use sex 126 and birth date 266 as they stand before the replacements at the end
    // of this method.
    aggiungi(QStringLiteral("AB-PER GLI IMPORTI INDICATI NEI PUNTI 1, 2, 3, 4 E 5 TRATTASI DI "
                            "REDDITO PER IL QUALE"));
    aggiungi(
        QStringLiteral("   L'EREDE NON HA L'OBBLIGO DI PRESENTARE LA DICHIARAZIONE DEI REDDITI"));
    // The code, surname and name come from the register row in upper case, the name as surname, a
    // space and then the first name.
    aggiungi(
        QStringLiteral("   CODICE FISCALE: ") + r.testo(QStringLiteral("Cofi")).toUpper() +
        QStringLiteral("  COGNOME E NOME: ") +
        (r.testo(QStringLiteral("Cogd")) + QStringLiteral(" ") + r.testo(QStringLiteral("Nomd")))
            .toUpper());
    aggiungi(QStringLiteral("   SESSO: ") + v.testo(126) + QStringLiteral("  DATA NAS.: ") +
             v.testo(266) + QStringLiteral("  COMUNE NAS.: ") +
             r.testo(QStringLiteral("Cmna")).toUpper() + QStringLiteral("  PR.NAS.:") +
             r.testo(QStringLiteral("Pvna")).toUpper());
    // 1088 chooses between the two closing texts; any other value adds none.
    if (v.uguale(1088, 1)) {
        aggiungi(
            QStringLiteral("   TRATTASI DI INDENNITA' ART.2122 DEL COD.CIVILE O LEGGI SPECIALI"));
        aggiungi(QStringLiteral("   CORRISPONDENTI"));
    } else if (v.uguale(1088, 2)) {
        aggiungi(QStringLiteral("   TRATTASI DI EREDITA'"));
    }
    // From here on the values describe the heir.
    for (int code = ValoriDP::kPrimo; code <= ValoriDP::kUltimo; ++code)
        if (v.tipo(code) == ValoriDP::Tipo::Data && code != 267 && code != 273)
            v.impostaTesto(code, QString());
    // All Data-typed values are cleared except 267 and 273. Sex and birth date then come from the
    // register's ERSX and ERDN, and 1065 becomes a default Importo.
    v.impostaTesto(126, r.testo(QStringLiteral("ERSX")));
    v.impostaTesto(266, r.data(QStringLiteral("ERDN")));
    v.impostaNumero(1065, base::Importo());
}

QString GeneratoreNote::VerificaNoteCodici(ScrittoreCU& scrittore, int numero) {
    const ValoriDP& v = m_stato.valori;
    const QStringList& list = codici();
    // One flag per code of codici(), in the same positions.
    std::vector<bool> flag(std::size_t(list.size()), false);
    // Every code passed here is in codici(), so indexOf never yields -1.
    auto segna = [&](const char* code) {
        flag[std::size_t(list.indexOf(QString::fromLatin1(code)))] = true;
    };
    auto any = [&](std::initializer_list<int> codes) {
        for (int code : codes)
            if (v.impostato(code))
                return true;
        return false;
    };
    // Marks the codes whose conditions hold. The codes come out in list order, not in the order
    // they were marked.
    if (dipendenteOrdinario()) {
        if (any({976, 977}))
            segna("AH");
        if (addizionaliTrattenute())
            segna("AL");
        if (v.uguale(1196, 1))
            segna("AV");
        if (v.impostato(1079))
            segna("AU");
        if (any({1197, 897, 898, 1236}))
            segna("AI");
        if (v.testo(209) == QLatin1String("S"))
            segna("BY");
        if (v.impostato(939))
            segna("BH");
        if (v.impostato(843))
            segna("BI");
        if (any({2645, 2652, 2646, 2653, 2647, 2654, 2648, 2655}))
            segna("GL");
    }
    if (m_stato.Erede)
        segna("AB");
    if (v.testoUguale(150, QStringLiteral("S")) && any({926, 927}))
        segna("AY");
    // Codes that are due when their payroll value equals 1.
    const struct {
        const char* code;
        int dp;
    } uno[] = {{"AN", 1171}, {"BB", 1891}, {"BN", 1892}, {"CC", 1885},
               {"CF", 2519}, {"GI", 2521}, {"AC", 1886}};
    for (const auto& u : uno)
        if (v.uguale(u.dp, 1))
            segna(u.code);
    if (v.impostato(2503))
        segna("BL");
    if (v.impostato(1120))
        segna("CH");
    if (v.impostato(1128))
        segna("CM");

    QStringList written;
    int n = 0;
    // Only the marked codes are numbered. With AB and AH marked, AB goes to DN001001 and AH to
    // DN001002, and the result is "ABAH". With none marked, the result is empty.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!flag[std::size_t(i)])
            continue;
        ++n;
        scrittore.scrivi(numero, QStringLiteral("DN0010%1").arg(n, 2, 10, QLatin1Char('0')),
                         list[i]);
        written << list[i];
    }
    return written.join(QString());
}

} // namespace cu
