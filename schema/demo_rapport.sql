-- Dictionary of the timesheet database (demo): its own tables; the rows of the tables it shares
-- with the main database come from demo_commun.sql.

INSERT INTO dico ("table", colonne, libelle) VALUES ('taches', 'TACHE', 'Code tâche');
INSERT INTO dico ("table", colonne, libelle) VALUES ('taches', 'LIBELLE', 'Libellé');
INSERT INTO dico ("table", colonne, libelle) VALUES ('hebdos', 'INDIVIDU', 'Individu');
INSERT INTO dico ("table", colonne, libelle) VALUES ('hebdos', 'PROJET', 'Projet');
INSERT INTO dico ("table", colonne, libelle) VALUES ('hebdos', 'SEMAINE', 'Semaine du lundi');
INSERT INTO dico ("table", colonne, libelle) VALUES ('hebdos', 'TACHE', 'Tâche');
INSERT INTO dico ("table", colonne, libelle) VALUES ('hebdos', 'LUNDI', 'Lundi');
INSERT INTO dico ("table", colonne, libelle) VALUES ('hebdos', 'MARDI', 'Mardi');
INSERT INTO dico ("table", colonne, libelle) VALUES ('hebdos', 'MERCREDI', 'Mercredi');
INSERT INTO dico ("table", colonne, libelle) VALUES ('hebdos', 'JEUDI', 'Jeudi');
INSERT INTO dico ("table", colonne, libelle) VALUES ('hebdos', 'VENDREDI', 'Vendredi');
INSERT INTO dico ("table", colonne, libelle) VALUES ('hebdos', 'SAMEDI', 'Samedi');
INSERT INTO dico ("table", colonne, libelle) VALUES ('hebdos', 'DIMANCHE', 'Dimanche');
