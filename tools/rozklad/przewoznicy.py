"""The carriers as the program reads them from a train category: code and name, tried in this
order (the two-letter codes first); the first code found anywhere in the category gives the carrier."""

PRZEWOZNICY = [
    ('ap', 'DB Schenker Rail Polska - pasażerskie'),
    ('bp', 'DB Schenker Rail Rybnik - pasażerskie'),
    ('cp', 'PKP CARGO - pasażerskie'),
    ('da', 'DLA'),
    ('eo', 'CTL Express'),
    ('ep', 'CTL Reggio'),
    ('fp', 'Freightliner PL'),
    ('kd', 'Koleje Dolnośląskie S.A.'),
    ('km', 'Koleje Mazowieckie'),
    ('kw', 'SKM w Warszawie'),
    ('pp', 'Pol-Miedź Trans'),
    ('ct', 'CEMET S.A.'),
    ('dk', 'DPNIK DOLKOM'),
    ('ee', 'CTL Express'),
    ('ei', 'GreenChip Cargo'),
    ('el', 'CTL Logistics'),
    ('en', 'Euronaft Trzebinia'),
    ('er', 'CTL Reggio'),
    ('ex', 'X-Train'),
    ('fr', 'Freightliner PL'),
    ('hs', 'Hagans Logistic'),
    ('il', 'ITL Polska'),
    ('kl', 'PUK KOLPREM'),
    ('ko', 'PTK KOLTAR'),
    ('kr', 'PCC Kolchem'),
    ('kt', 'ORLEN KolTrans'),
    ('ma', 'MAJKOLTRANS'),
    ('pi', 'PNI'),
    ('pm', 'PPM-T'),
    ('pr', 'PRK w Krakowie S.A.'),
    ('st', 'STK S.A.'),
    ('zd', 'DOLKOM Sp. z o.o.'),
    ('ze', 'UN - PKP ENERGETYKA'),
    ('zn', 'ZNI Stargard Szczeciński'),
    ('zz', 'ZRK DOM Sp. z o.o. w Poznaniu'),
    ('i', 'PKP INTERCITY'),
    ('r', 'PKP P. Regionalne'),
    ('s', 'PKP SKM w Trójmieście'),
    ('a', 'DB Schenker Rail Polska - towarowe'),
    ('b', 'DB Schenker Rail Rybnik - towarowe'),
    ('c', 'PKP CARGO - towarowe'),
    ('d', 'PTK HOLDING S.A.'),
    ('e', 'CTL Rail'),
    ('g', 'PRKiInż. S.A.'),
    ('h', 'NZTK'),
    ('j', 'Lotos Kolej'),
    ('k', 'GATX Rail Poland'),
    ('m', 'Rail Polska'),
    ('n', 'DB Schenker Rail Coaltran'),
    ('o', 'CTL Train'),
    ('p', 'Pol-Miedź Trans'),
    ('t', 'BOGDANKA S.A.'),
    ('u', 'ZIK Tarnik Olsza'),
    ('v', 'DB Schenker Rail Spedkol'),
    ('w', 'Kolej Bałtycka S.A.'),
    ('x', 'KP „Kotlarnia” S.A.'),
    ('y', 'Transoda'),
    ('z', 'UN - PKP PLK'),
]

NAZWY = dict(PRZEWOZNICY)


def nazwa(kategoria):
    for kod, n in PRZEWOZNICY:
        if kod in kategoria:
            return n
    return ""
