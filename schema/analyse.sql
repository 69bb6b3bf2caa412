-- Analysis database: results of the WIP and time analyses (kalvero writes, the reports read).
-- Each table holds one row per key below; an analysis replaces the rows of its period whole.

-- Work in progress of a company's open projects at the end of a month (date_wip = its first day).
-- individu holds projets.responsable, hence its 30 characters.
CREATE TABLE WIP (
    societe TEXT(8) COLLATE NOCASE CHECK(length(societe) <= 8),
    date_wip DATE CHECK(date_wip IS NULL OR date(date_wip, '+0 days') IS date_wip),
    projet TEXT(8) COLLATE NOCASE CHECK(length(projet) <= 8),
    donneur TEXT(8) COLLATE NOCASE CHECK(length(donneur) <= 8),
    individu TEXT(30) COLLATE NOCASE CHECK(length(individu) <= 30),
    code_regroup TEXT(6) COLLATE NOCASE CHECK(length(code_regroup) <= 6),
    moins_1 CURRENCY CHECK(typeof(moins_1) IN ('integer', 'real', 'null')),
    temps CURRENCY CHECK(typeof(temps) IN ('integer', 'real', 'null')),
    sous_trait CURRENCY CHECK(typeof(sous_trait) IN ('integer', 'real', 'null')),
    factures CURRENCY CHECK(typeof(factures) IN ('integer', 'real', 'null')),
    ajustement CURRENCY CHECK(typeof(ajustement) IN ('integer', 'real', 'null')),
    encours CURRENCY CHECK(typeof(encours) IN ('integer', 'real', 'null')),
    provisions CURRENCY CHECK(typeof(provisions) IN ('integer', 'real', 'null'))
);

-- Time of each individual of a company, month by month over one year.
CREATE TABLE tps (
    societe TEXT(8) COLLATE NOCASE CHECK(length(societe) <= 8),
    individu TEXT(8) COLLATE NOCASE CHECK(length(individu) <= 8),
    annee TEXT(4) COLLATE NOCASE CHECK(length(annee) <= 4),
    tps1 CURRENCY CHECK(typeof(tps1) IN ('integer', 'real', 'null')),
    tps2 CURRENCY CHECK(typeof(tps2) IN ('integer', 'real', 'null')),
    tps3 CURRENCY CHECK(typeof(tps3) IN ('integer', 'real', 'null')),
    tps4 CURRENCY CHECK(typeof(tps4) IN ('integer', 'real', 'null')),
    tps5 CURRENCY CHECK(typeof(tps5) IN ('integer', 'real', 'null')),
    tps6 CURRENCY CHECK(typeof(tps6) IN ('integer', 'real', 'null')),
    tps7 CURRENCY CHECK(typeof(tps7) IN ('integer', 'real', 'null')),
    tps8 CURRENCY CHECK(typeof(tps8) IN ('integer', 'real', 'null')),
    tps9 CURRENCY CHECK(typeof(tps9) IN ('integer', 'real', 'null')),
    tps10 CURRENCY CHECK(typeof(tps10) IN ('integer', 'real', 'null')),
    tps11 CURRENCY CHECK(typeof(tps11) IN ('integer', 'real', 'null')),
    tps12 CURRENCY CHECK(typeof(tps12) IN ('integer', 'real', 'null'))
);

-- Time of a month per individual on twelve categories of projects.
CREATE TABLE cumproj (
    societe TEXT(8) COLLATE NOCASE CHECK(length(societe) <= 8),
    annee_mois DATE CHECK(annee_mois IS NULL OR date(annee_mois, '+0 days') IS annee_mois),
    individu TEXT(8) COLLATE NOCASE CHECK(length(individu) <= 8),
    cumul1 CURRENCY CHECK(typeof(cumul1) IN ('integer', 'real', 'null')),
    cumul2 CURRENCY CHECK(typeof(cumul2) IN ('integer', 'real', 'null')),
    cumul3 CURRENCY CHECK(typeof(cumul3) IN ('integer', 'real', 'null')),
    cumul4 CURRENCY CHECK(typeof(cumul4) IN ('integer', 'real', 'null')),
    cumul5 CURRENCY CHECK(typeof(cumul5) IN ('integer', 'real', 'null')),
    cumul6 CURRENCY CHECK(typeof(cumul6) IN ('integer', 'real', 'null')),
    cumul7 CURRENCY CHECK(typeof(cumul7) IN ('integer', 'real', 'null')),
    cumul8 CURRENCY CHECK(typeof(cumul8) IN ('integer', 'real', 'null')),
    cumul9 CURRENCY CHECK(typeof(cumul9) IN ('integer', 'real', 'null')),
    cumul10 CURRENCY CHECK(typeof(cumul10) IN ('integer', 'real', 'null')),
    cumul11 CURRENCY CHECK(typeof(cumul11) IN ('integer', 'real', 'null')),
    cumul12 CURRENCY CHECK(typeof(cumul12) IN ('integer', 'real', 'null'))
);

-- Time of each month of a year on twelve categories of projects.
CREATE TABLE annproj (
    societe TEXT(8) COLLATE NOCASE CHECK(length(societe) <= 8),
    annee_mois DATE CHECK(annee_mois IS NULL OR date(annee_mois, '+0 days') IS annee_mois),
    cumul1 CURRENCY CHECK(typeof(cumul1) IN ('integer', 'real', 'null')),
    cumul2 CURRENCY CHECK(typeof(cumul2) IN ('integer', 'real', 'null')),
    cumul3 CURRENCY CHECK(typeof(cumul3) IN ('integer', 'real', 'null')),
    cumul4 CURRENCY CHECK(typeof(cumul4) IN ('integer', 'real', 'null')),
    cumul5 CURRENCY CHECK(typeof(cumul5) IN ('integer', 'real', 'null')),
    cumul6 CURRENCY CHECK(typeof(cumul6) IN ('integer', 'real', 'null')),
    cumul7 CURRENCY CHECK(typeof(cumul7) IN ('integer', 'real', 'null')),
    cumul8 CURRENCY CHECK(typeof(cumul8) IN ('integer', 'real', 'null')),
    cumul9 CURRENCY CHECK(typeof(cumul9) IN ('integer', 'real', 'null')),
    cumul10 CURRENCY CHECK(typeof(cumul10) IN ('integer', 'real', 'null')),
    cumul11 CURRENCY CHECK(typeof(cumul11) IN ('integer', 'real', 'null')),
    cumul12 CURRENCY CHECK(typeof(cumul12) IN ('integer', 'real', 'null'))
);

CREATE UNIQUE INDEX idx_wip_societe_date_wip_projet ON WIP (societe, date_wip, projet);
CREATE UNIQUE INDEX idx_tps_societe_annee_individu ON tps (societe, annee, individu);
CREATE UNIQUE INDEX idx_cumproj_societe_annee_mois_individu ON cumproj (societe, annee_mois, individu);
CREATE UNIQUE INDEX idx_annproj_societe_annee_mois ON annproj (societe, annee_mois);
