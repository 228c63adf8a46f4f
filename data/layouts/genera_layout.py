#!/usr/bin/env python3
"""Writes the sheet layouts of the editors (one file per sheet) from the format table.

A layout lists the sheet's sections and, in each, its points in the order the cells are walked:
the field code, the point number as the paper form prints it, a short label (from the table
shared with the prints, data/etichette_campi.py), the cell's length (`Dimensione`) and where the
point sits: its row in the section and its column, both in characters of the cells' font.
Run from the repository root after changing the format table or the labels:
    python3 data/layouts/genera_layout.py
"""
import csv
import json
import math
import os
import re
import sys

RADICE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(RADICE, '..'))
from etichette_campi import descrizione_formato, etichetta  # noqa: E402

FORMATI = os.path.join(RADICE, '..', 'formati', 'MOD_770_T.csv')

# Width of a row of points, in characters of the cells' font: what a 1366-pixel screen shows
# beside the navigation without a horizontal scroll bar.
LARGHEZZA_RIGA = 132
# A label is drawn in a smaller proportional font: one of its characters takes about this
# share of a cell character. A short label stays on one line, a longer one wraps on two.
QUOTA_ETICHETTA = 0.72
UNA_RIGA = 16
MINIMO = 8

# Codes that are not cells of the grid: the note of the LD sheet has its own box; the period
# of an ST or SV row is typed in two cells (month "A", year "B") and stored joined.
FUORI_GRIGLIA = {'DN001100'}
PERIODO_UNITO = re.compile(r'^S[TV](0(0[2-9]|1\d|2[0-5]))001$')

# The sheets: file, format set, title, sections (title, a regular expression on the code).
FOGLI = [
    ('CU/LD', 'LDC', 'Lavoro dipendente, assimilati e assistenza fiscale', [
        ('DB', 'Dati fiscali', r'^DB001'),
        *[('DB6%02d' % n, 'Familiare a carico n. %d' % n, r'^DB6%02d' % n) for n in range(1, 11)],
        ('DC', 'Dati previdenziali e assistenziali', r'^DC001'),
        ('DF', 'Trattamento di fine rapporto e altre indennità', r'^DF001'),
        ('DN', 'Annotazioni e altri dati', r'^DN001'),
    ]),
    ('CU/DA', 'LDC', 'Dati anagrafici', [
        ('DA001', 'Dati relativi al sostituto', r'^DA001'),
        ('DA002', 'Dati relativi al percipiente', r'^DA002'),
        ('DA003', 'Dati relativi al rappresentante', r'^DA003'),
    ]),
    ('CU/LA', 'AUC', 'Lavoro autonomo, provvigioni e redditi diversi', [
        ('AU', 'Certificazione lavoro autonomo, provvigioni e redditi diversi', r'^AU001'),
    ]),
    ('CU/BA', 'BAC', 'Frontespizio', [
        ('BA001', 'Dati relativi al sostituto', r'^BA0010'),
        ('BA002', 'Firma della comunicazione e impegno alla presentazione telematica',
         r'^BA0012'),
    ]),
    ('CU/CT', 'CTC', 'Quadro CT', [
        ('CT', 'Comunicazione per la ricezione in via telematica dei dati relativi ai 730-4',
         r'^CT001'),
    ]),
    ('770/BA', 'BAO', 'Frontespizio', [
        ('BA001', 'Dati relativi al sostituto', r'^BA001(0[0-2]\d|03[0-5])'),
        ('BA002', 'Dati relativi al rappresentante firmatario della dichiarazione',
         r'^BA001(03[6-9]|0[4-5]\d)'),
        ('BA003', 'Redazione della dichiarazione e quadri compilati', r'^BA001(0[6-9]\d|10\d)'),
        ('BA004', 'Impegno alla presentazione telematica', r'^BA001(1[1-9]\d|2\d\d)'),
    ]),
    ('770/ST', 'ST', 'Quadro ST - Ritenute operate, trattenute per assistenza fiscale e '
     'imposte sostitutive', [
        ('ST001', 'Intestazione del modulo', r'^ST001'),
        *[('ST%03d' % n, 'Rigo ST%d - Sezione I: erario' % n, r'^ST%03d' % n)
          for n in range(2, 14)],
        *[('ST%03d' % n, 'Rigo ST%d - Sezione II: addizionale regionale' % n, r'^ST%03d' % n)
          for n in range(14, 26)],
    ]),
    ('770/SV', 'SV', 'Quadro SV - Trattenute di addizionale comunale all\'Irpef', [
        ('SV001', 'Intestazione del modulo', r'^SV001'),
        *[('SV%03d' % n, 'Rigo SV%d' % n, r'^SV%03d' % n) for n in range(2, 14)],
    ]),
    *[('770/' + q, q, titolo, [('%s%03d' % (q, n), 'Rigo %s%d' % (q, n), r'^%s%03d' % (q, n))
                              for n in range(1, righe + 1)])
      for q, titolo, righe in (
          ('SF', 'Quadro SF - Redditi di capitale, compensi per avviamento commerciale, '
           'contributi degli enti pubblici e privati', 30),
          ('SI', 'Quadro SI - Riepilogo delle ritenute sui redditi di capitale', 30),
          ('SK', 'Quadro SK - Utili corrisposti ai soggetti residenti', 30),
          ('SS', 'Quadro SS - Dati riassuntivi', 30),
          ('SX', 'Quadro SX - Riepilogo dei crediti e delle compensazioni', 50),
          ('SY', 'Quadro SY - Somme liquidate a seguito di procedure di pignoramento', 30),
          ('DI', 'Quadro DI - Dichiarazione integrativa', 30))],
]


def numero_punto(campo):
    """The point number the paper form prints: the last three characters without leading zeros;
    a family member's lettered point (DB601A07) by its digits."""
    punto = campo[5:]
    if PERIODO_UNITO.match(campo[:8]) and punto[3:] in ('A', 'B'):
        return str(int(punto[:3]))
    if punto.isdigit():
        return str(int(punto))
    if punto[:3].isdigit() and punto[3:].isalpha():
        return str(int(punto[:3])) + punto[3:]
    if campo.startswith('DB6') and punto[1:].isdigit():
        return str(int(punto[1:]))
    return punto


def ampiezza(larghezza, testo):
    """Width of a point's box: its cell, or more when its label needs the room."""
    cella = max(larghezza, 2) + 1
    if len(testo) <= UNA_RIGA:
        per_etichetta = math.ceil(len(testo) * QUOTA_ETICHETTA) + 1
    else:
        parola = max(len(p) for p in testo.split())
        per_etichetta = max(math.ceil(len(testo) * QUOTA_ETICHETTA / 2) + 2,
                            math.ceil(parola * QUOTA_ETICHETTA) + 2)
    return min(LARGHEZZA_RIGA, max(cella, per_etichetta, MINIMO))


def punti_sezione(campi, modello, chiave):
    punti, riga, colonna = [], 0, 0
    for campo, formato, dimensione in campi:
        if not re.match(modello, campo) or campo in FUORI_GRIGLIA or PERIODO_UNITO.match(campo):
            continue
        numero = numero_punto(campo)
        testo = etichetta(campo, chiave) or descrizione_formato(formato)
        larghezza = min(dimensione, LARGHEZZA_RIGA - 1)
        largo = ampiezza(larghezza, numero + ' ' + testo)
        if colonna > 0 and colonna + largo > LARGHEZZA_RIGA:
            riga, colonna = riga + 1, 0
        punti.append({'campo': campo, 'numero': numero, 'etichetta': testo,
                      'larghezza': larghezza, 'riga': riga, 'colonna': colonna,
                      'ampiezza': largo})
        colonna += largo + 1
    return punti


def scrivi(percorso, foglio, formato, titolo, sezioni):
    """One point a line, so that a relabelled point is a one-line change."""
    righe = ['{', ' "foglio": %s,' % json.dumps(foglio), ' "formato": %s,' % json.dumps(formato),
             ' "titolo": %s,' % json.dumps(titolo, ensure_ascii=False),
             ' "larghezzaRiga": %d,' % LARGHEZZA_RIGA, ' "sezioni": [']
    for i, (codice, titolo_sezione, punti) in enumerate(sezioni):
        righe.append('  {"codice": %s, "titolo": %s, "punti": [' % (
            json.dumps(codice), json.dumps(titolo_sezione, ensure_ascii=False)))
        for j, p in enumerate(punti):
            righe.append('   ' + json.dumps(p, ensure_ascii=False) +
                         (',' if j + 1 < len(punti) else ''))
        righe.append('  ]}' + (',' if i + 1 < len(sezioni) else ''))
    righe += [' ]', '}']
    os.makedirs(os.path.dirname(percorso), exist_ok=True)
    with open(percorso, 'w', encoding='utf-8') as f:
        f.write('\n'.join(righe) + '\n')


def main():
    per_formato = {}
    with open(FORMATI, encoding='utf-8') as f:
        for r in csv.DictReader(f, delimiter=';'):
            if r['Anno'] == '2017':
                dimensione = int(r['Dimensione']) if r['Dimensione'] else 60
                per_formato.setdefault(r['Quadro'], []).append(
                    (r['Campo'], r['FormatoIn'], dimensione))
    for file, formato, titolo, sezioni in FOGLI:
        campi = per_formato[formato]
        elenco = []
        for codice, titolo_sezione, modello in sezioni:
            punti = punti_sezione(campi, modello, formato)
            if punti:
                elenco.append((codice, titolo_sezione, punti))
        scrivi(os.path.join(RADICE, file + '.json'), file.split('/')[-1], formato, titolo,
               elenco)


if __name__ == '__main__':
    main()
