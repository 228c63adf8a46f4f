/*
 * Builds, on top of TelematicoFixture, a store with two agents that share one fiscal code. Under
 * the first agent it writes payees through cu(): one sound payee, one that carries seven faults,
 * and one payee for each remaining fault. As SetUp writes each fault, it appends to attesi the
 * rule, severity, payee and field a check should report. Tests pass a Risultato and that list,
 * often with extra entries, to verifica, which requires each expected rule once and fails on any
 * finding left over. Each payee's code is kept in a field, so tests can refer to a group such as
 * familiari.
 */
#pragma once

#include "telematico/TelematicoFixture.h"

#include "controlli/Rilievo.h"
#include "db/Seed.h"
#include "editors/CodiceFiscale.h"

#include <QDate>

// A small office whose data hold one fault of each kind the content checks know, each in its
// own payee, beside payees whose data are sound.
class UfficioDifettoso : public TelematicoFixture {
protected:
    static constexpr int kErogante = 1;
    static constexpr int kDoppione = 2; // an agent with the same fiscal code
    const QString cfErogante = QStringLiteral("00010000016");

    // A person's code as the standard computes it, born in Rome.
    static QString codice(const QString& cognome, const QString& nome, int giorno) {
        // The date is 1980-01-giorno with sex M. anagrafica writes the same day, so a payee's
        // register sheet matches its code unless a name is changed.
        return editors::CodiceFiscale::calcola(cognome, nome, QDate(1980, 1, giorno),
                                               QStringLiteral("M"), QStringLiteral("H501"));
    }
    // The register sheet of a payee, in agreement with its code.
    void anagrafica(const QString& cf, const QString& cognome, const QString& nome, int giorno) {
        // Trimmed, so the doppio payee, whose key ends in a blank, stores its code without the
        // blank.
        cu(kErogante, cf, 1, QStringLiteral("DA002001"), cf.trimmed());
        cu(kErogante, cf, 1, QStringLiteral("DA002002"), cognome);
        cu(kErogante, cf, 1, QStringLiteral("DA002003"), nome);
        cu(kErogante, cf, 1, QStringLiteral("DA002004"), QStringLiteral("M"));
        // The day is padded to two digits, so giorno 2 gives "02/01/1980".
        cu(kErogante, cf, 1, QStringLiteral("DA002005"),
           QStringLiteral("%1/01/1980").arg(giorno, 2, 10, QLatin1Char('0')));
        cu(kErogante, cf, 1, QStringLiteral("DA002006"), QStringLiteral("Roma"));
        cu(kErogante, cf, 1, QStringLiteral("DA002007"), QStringLiteral("RM"));
    }
    // The name row that makes a sheet a certification of the payee ("DB" or "AU").
    void certificazione(const QString& cf, const char* quadro) {
        // "DB" gives field DB000000 with value NOME. The demo test finds payees by this field.
        cu(kErogante, cf, 1, QLatin1String(quadro) + QStringLiteral("000000"),
           QStringLiteral("NOME"));
    }
    // A payee with employee income (sheet 1).
    QString dipendente(const QString& cognome, const QString& nome, int giorno,
                       const QList<std::pair<const char*, const char*>>& campi) {
        // Writes the register and the DB name row, then the given fields, all on sheet 1.
        const QString cf = codice(cognome, nome, giorno);
        anagrafica(cf, cognome, nome, giorno);
        certificazione(cf, "DB");
        for (const auto& [campo, valore] : campi)
            cu(kErogante, cf, 1, QLatin1String(campo), QString::fromUtf8(valore));
        return cf;
    }

    // Where each seeded fault is: payee (empty for the agent) and field.
    struct Atteso {
        const char* regola;
        controlli::Gravita gravita;
        // Left empty for a finding about the agent; verifica compares it trimmed.
        QString percipiente;
        // When empty, the field is not checked. For findings about the file's structure it holds
        // the record type, such as "tipo D".
        QString campo;
    };
    // Filled by SetUp in the order the faults are seeded; tests copy it and append their own extra
    // findings.
    QList<Atteso> attesi;

    QString sano, familiari, senzaGiorni, senzaReddito, oltreReddito, autonomoSenzaLordo,
        autonomoOltre, uguale, incongruo, doppio;

    void SetUp() override {
        TelematicoFixture::SetUp();
        // Loads the municipality register into the general store, where CF-02 looks codes up.
        db::loadMunicipalities(*general, base::programDataFolder());
        agent(kErogante, cfErogante);
        // kDoppione gets the same code, so the store checks raise DUP-02 and the file checks
        // TEL-02 whenever both agents are included.
        agent(kDoppione, cfErogante);
        for (int erogante : {kErogante, kDoppione}) {
            // Each agent gets its own code in BA001002 and two more BA fields.
            cu(erogante, {}, 1, QStringLiteral("BA001002"), cfErogante);
            cu(erogante, {}, 1, QStringLiteral("BA001012"), QStringLiteral("AZIENDA"));
            cu(erogante, {}, 1, QStringLiteral("BA001026"), QStringLiteral("/"));
        }
        using controlli::Gravita;
        // This code is computed with municipality Z999 and written below as a family member
        // (DB603004); the seeded finding for it is a CF-02 warning.
        const QString familiareSenzaComune = editors::CodiceFiscale::calcola(
            QStringLiteral("Rossi"), QStringLiteral("Anna"), QDate(2010, 5, 5), QStringLiteral("F"),
            QStringLiteral("Z999"));
        // The sound payee's values include several accepted range ends: 12 months, 100 percent,
        // month 1 and 0.
        sano = dipendente(QStringLiteral("Bianchi"), QStringLiteral("Luca"), 1,
                          {{"DB001001", "1.000,00"},
                           {"DB001006", "365"},
                           {"DB001021", "200,00"},
                           {"DB001008", "01/01/2016"},
                           {"DB001009", "31/12/2016"},
                           {"DB602001", "F"},
                           {"DB602005", "12"},
                           {"DB602A07", "100"},
                           {"DB603001", "F"},
                           {"DB603005", "1"},
                           {"DB603A07", "0"}});
        // Each value here is outside its rule: 01/01/2017 is not in 2016, -5,00 is negative, Z is
        // no accepted code, 13 is over 12 months, and 101 is over 100. DB601004 holds an invalid
        // fiscal code.
        familiari = dipendente(QStringLiteral("Verdi"), QStringLiteral("Paolo"), 2,
                               {{"DB001001", "1.000,00"},
                                {"DB001006", "365"},
                                {"DB001009", "01/01/2017"},
                                {"DB001022", "-5,00"},
                                {"DB601001", "/"},
                                {"DB601004", "RSSMRA80A01H501X"},
                                {"DB602001", "Z"},
                                {"DB602005", "13"},
                                {"DB602A07", "101"},
                                {"DB603001", "F"}});
        cu(kErogante, familiari, 1, QStringLiteral("DB603004"), familiareSenzaComune);
        attesi << Atteso{"CF-01", Gravita::Scarto, familiari, QStringLiteral("DB601004")}
               << Atteso{"CF-02", Gravita::Segnalazione, familiari, QStringLiteral("DB603004")}
               << Atteso{"VAL-01", Gravita::Scarto, familiari, QStringLiteral("DB001009")}
               << Atteso{"IMP-01", Gravita::Scarto, familiari, QStringLiteral("DB001022")}
               << Atteso{"VAL-04", Gravita::Scarto, familiari, QStringLiteral("DB602001")}
               << Atteso{"VAL-03", Gravita::Scarto, familiari, QStringLiteral("DB602005")}
               << Atteso{"VAL-02", Gravita::Scarto, familiari, QStringLiteral("DB602A07")};
        // Income with no days entered (DB001006) gives OBB-01.
        senzaGiorni = dipendente(QStringLiteral("Neri"), QStringLiteral("Carlo"), 3,
                                 {{"DB001001", "1.000,00"}});
        attesi << Atteso{"OBB-01", Gravita::Segnalazione, senzaGiorni, QStringLiteral("DB001001")};
        // DB001021 entered without DB001001 gives OBB-02.
        senzaReddito = dipendente(QStringLiteral("Gialli"), QStringLiteral("Marco"), 4,
                                  {{"DB001021", "100,00"}});
        attesi << Atteso{"OBB-02", Gravita::Segnalazione, senzaReddito, QStringLiteral("DB001021")};
        // 200,00 in DB001021 against 100,00 of income in DB001001 gives IMP-02.
        oltreReddito =
            dipendente(QStringLiteral("Blu"), QStringLiteral("Piero"), 5,
                       {{"DB001001", "100,00"}, {"DB001006", "10"}, {"DB001021", "200,00"}});
        attesi << Atteso{"IMP-02", Gravita::Segnalazione, oltreReddito, QStringLiteral("DB001021")};
        // A self-employed payee with 50,00 in AU001009 and no AU001004 gives an OBB-03 refusal.
        autonomoSenzaLordo = codice(QStringLiteral("Rosa"), QStringLiteral("Dario"), 6);
        anagrafica(autonomoSenzaLordo, QStringLiteral("Rosa"), QStringLiteral("Dario"), 6);
        certificazione(autonomoSenzaLordo, "AU");
        cu(kErogante, autonomoSenzaLordo, 1, QStringLiteral("AU001001"), QStringLiteral("A"));
        cu(kErogante, autonomoSenzaLordo, 1, QStringLiteral("AU001009"), QStringLiteral("50,00"));
        attesi << Atteso{"OBB-03", Gravita::Scarto, autonomoSenzaLordo, QStringLiteral("AU001009")};
        // AU001004 and AU001008 at 100,00 each, with AU001009 at 200,00, give IMP-03.
        autonomoOltre = codice(QStringLiteral("Viola"), QStringLiteral("Ezio"), 7);
        anagrafica(autonomoOltre, QStringLiteral("Viola"), QStringLiteral("Ezio"), 7);
        certificazione(autonomoOltre, "AU");
        cu(kErogante, autonomoOltre, 1, QStringLiteral("AU001001"), QStringLiteral("A"));
        cu(kErogante, autonomoOltre, 1, QStringLiteral("AU001004"), QStringLiteral("100,00"));
        cu(kErogante, autonomoOltre, 1, QStringLiteral("AU001008"), QStringLiteral("100,00"));
        cu(kErogante, autonomoOltre, 1, QStringLiteral("AU001009"), QStringLiteral("200,00"));
        attesi << Atteso{"IMP-03", Gravita::Scarto, autonomoOltre, QStringLiteral("AU001009")};
        // A payee under the agent's own code, with no field expected, gives CF-03.
        uguale = cfErogante;
        cu(kErogante, uguale, 1, QStringLiteral("DA002001"), uguale);
        certificazione(uguale, "DB");
        cu(kErogante, uguale, 1, QStringLiteral("DB001001"), QStringLiteral("100,00"));
        cu(kErogante, uguale, 1, QStringLiteral("DB001006"), QStringLiteral("10"));
        attesi << Atteso{"CF-03", Gravita::Scarto, uguale, {}};
        // The register sheet names another person than the code.
        incongruo = codice(QStringLiteral("Grigi"), QStringLiteral("Mario"), 8);
        // The register says Giuseppe while the code was computed for Mario, which gives CF-04 on
        // DA002001.
        anagrafica(incongruo, QStringLiteral("Grigi"), QStringLiteral("Giuseppe"), 8);
        certificazione(incongruo, "DB");
        cu(kErogante, incongruo, 1, QStringLiteral("DB001001"), QStringLiteral("100,00"));
        cu(kErogante, incongruo, 1, QStringLiteral("DB001006"), QStringLiteral("10"));
        attesi << Atteso{"CF-04", Gravita::Segnalazione, incongruo, QStringLiteral("DA002001")};
        // The sound payee again, under its code with a trailing blank.
        doppio = sano + QLatin1Char(' ');
        anagrafica(doppio, QStringLiteral("Bianchi"), QStringLiteral("Luca"), 1);
        certificazione(doppio, "DB");
        cu(kErogante, doppio, 1, QStringLiteral("DB001001"), QStringLiteral("100,00"));
        cu(kErogante, doppio, 1, QStringLiteral("DB001006"), QStringLiteral("10"));
        attesi << Atteso{"DUP-01", Gravita::Scarto, doppio, {}};
    }

    // Each expected finding is there once, with its severity and place; nothing else is.
    void verifica(const controlli::Risultato& risultato, const QList<Atteso>& previsti) {
        // A working copy: each matched finding is erased from it, so whatever remains at the end
        // is extra.
        QList<controlli::Rilievo> restanti = risultato.rilievi();
        for (const Atteso& atteso : previsti) {
            // Counted before this entry's erase, so a rule reported twice fails here.
            const auto trovati =
                std::count_if(restanti.cbegin(), restanti.cend(), [&](const controlli::Rilievo& r) {
                    return r.regola == QLatin1String(atteso.regola);
                });
            EXPECT_EQ(trovati, 1) << atteso.regola;
            const auto at =
                std::find_if(restanti.cbegin(), restanti.cend(), [&](const controlli::Rilievo& r) {
                    return r.regola == QLatin1String(atteso.regola);
                });
            // The count has already failed for a missing rule, so its remaining checks are
            // skipped.
            if (at == restanti.cend())
                continue;
            EXPECT_EQ(at->gravita, atteso.gravita) << atteso.regola;
            // Both sides are trimmed, so doppio's trailing blank still matches.
            EXPECT_EQ(at->percipiente.trimmed(), atteso.percipiente.trimmed()) << atteso.regola;
            if (!atteso.campo.isEmpty()) {
                EXPECT_EQ(at->campo, atteso.campo) << atteso.regola;
            }
            // Every finding, even one about a payee, must name its agent.
            EXPECT_FALSE(at->erogante.isEmpty()) << atteso.regola;
            restanti.erase(at);
        }
        // Each leftover finding fails the test with its rule, place and message.
        for (const controlli::Rilievo& r : restanti)
            ADD_FAILURE() << "rilievo in più: " << r.regola.toStdString() << " "
                          << r.luogo().toStdString() << ": " << r.messaggio.toStdString();
    }
};
