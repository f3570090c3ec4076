-- The formula tables. Every table with an integer key takes it from GEN_<table>_ID when a row is
-- inserted without one (SYS_MAKE_TRIGGERS, run at the end).

-- Reference tables

create table JEZIKI (
  JEZIK integer not null,
  JEZIK_ISO varchar(3) not null,
  IME varchar(30) not null,
  KODA varchar(3),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_JEZIKI primary key (JEZIK)
);
^
create generator GEN_JEZIKI_ID;
^
create table DRZAVE (
  DRZAVA char(2) not null,
  DRZAVA3 varchar(3),
  IME varchar(50) not null,
  OZNAKA varchar(3),
  IMEANG varchar(50),
  JE_EU smallint default 0,
  JE_EMU smallint default 0,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_DRZAVE primary key (DRZAVA)
);
^
create table TIPINFO (
  TIPINFO_ID integer not null,
  VRSTA varchar(15) not null,
  JEZIK_ISO varchar(3) not null,
  DTSTAMP timestamp,
  constraint PK_TIPINFO primary key (TIPINFO_ID)
);
^
create generator GEN_TIPINFO_ID;
^
create table COLORPARTS (
  ID varchar(7) not null,
  IME varchar(50) not null,
  POSX integer,
  POSY integer,
  VSMALL double precision,
  VMEDIUM double precision,
  VLARGE double precision,
  constraint PK_COLORPARTS primary key (ID)
);
^
create table TEHTNICE (
  TEHTNICA integer not null,
  TEH_OPIS varchar(30),
  TEH_KOMERC_IME varchar(50),
  BAUD_RATE integer,
  DATABITS integer,
  STOPBITS integer,
  PARITYBITS integer,
  PARITYCHECK smallint,
  PARITYREPLACE smallint,
  PARITYREPLACECHAR char(1),
  RESULTLENGTH smallint,
  FILTERTYPE smallint,
  READBUFFERSIZE integer,
  SYNCMETHOD varchar(15),
  DISCARDNULL smallint,
  TARIRANJE varchar(30),
  TIMERINTERVAL integer,
  EVRXCHAR smallint,
  EVTXEMPTY smallint,
  EVRXFLAG smallint,
  EVRING smallint,
  EVBREAK smallint,
  EVCTS smallint,
  EVDSR smallint,
  EVERROR smallint,
  EVRLSD smallint,
  EVRX80FULL smallint,
  FCCONTROLDTR varchar(12),
  FCCONTROLRTS varchar(12),
  FCOUTCTSFLOW smallint,
  FCOUTDSRFLOW smallint,
  FCXONXOFFIN smallint,
  FCXONXOFFOUT smallint,
  DTSTAMP timestamp,
  constraint PK_TEHTNICE primary key (TEHTNICA)
);
^
create generator GEN_TEHTNICE_ID;
^

-- Vehicles

create table TIPI_ZNAMK (
  TIP_ZNAMKE integer not null,
  TIP_IME varchar(30) not null,
  DTSTAMP timestamp,
  constraint PK_TIPI_ZNAMK primary key (TIP_ZNAMKE)
);
^
create generator GEN_TIPI_ZNAMK_ID;
^
create table TIPI_PREVODI (
  TIPI_PREVOD integer not null,
  TIP_ZNAMKE integer not null,
  JEZIK_ISO varchar(3) not null,
  PREVOD varchar(30),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_TIPI_PREVODI primary key (TIPI_PREVOD),
  constraint FK_TIPI_PREVODI_TIP foreign key (TIP_ZNAMKE) references TIPI_ZNAMK (TIP_ZNAMKE) on delete cascade
);
^
create generator GEN_TIPI_PREVODI_ID;
^
create table ZNAMKE (
  ZNAMKA integer not null,
  ZNA_IME varchar(100) not null,
  TIP_ZNAMKE integer not null,
  DATOTEKA varchar(70),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_ZNAMKE primary key (ZNAMKA),
  constraint FK_ZNAMKE_TIP foreign key (TIP_ZNAMKE) references TIPI_ZNAMK (TIP_ZNAMKE)
);
^
create generator GEN_ZNAMKE_ID;
^
create index ZNAMKE_IME_UPPER on ZNAMKE computed by (upper(ZNA_IME));
^
create table MODELI (
  MODEL integer not null,
  ZNAMKA integer not null,
  MODEL_IME varchar(30) not null,
  DATOTEKA varchar(70),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_MODELI primary key (MODEL),
  constraint FK_MODELI_ZNAMKA foreign key (ZNAMKA) references ZNAMKE (ZNAMKA)
);
^
create generator GEN_MODELI_ID;
^

-- Colours

create table BARVE (
  BARVA integer not null,
  BAR_KODA varchar(50) not null,
  ZNAMKA integer not null,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_BARVE primary key (BARVA),
  constraint FK_BARVE_ZNAMKA foreign key (ZNAMKA) references ZNAMKE (ZNAMKA)
);
^
create generator GEN_BARVE_ID;
^
-- Codes are searched by their beginning without regard to case.
create index BARVE_KODA_UPPER on BARVE computed by (upper(BAR_KODA));
^
-- A brand's codes in order: its pick-list reads the first hundred without sorting them all.
create index BARVE_ZNAMKA_KODA on BARVE (ZNAMKA, BAR_KODA);
^
-- A link has no meaning without its model or its colour.
create table MODELI_BARVE (
  MODEL_BARVA integer not null,
  MODEL integer not null,
  BARVA integer not null,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_MODELI_BARVE primary key (MODEL_BARVA),
  constraint FK_MODELI_BARVE_MODEL foreign key (MODEL) references MODELI (MODEL) on delete cascade,
  constraint FK_MODELI_BARVE_BARVA foreign key (BARVA) references BARVE (BARVA) on delete cascade
);
^
create table BARVE_IMENA (
  BARVA_IME integer not null,
  BAR_IME varchar(100) not null,
  BARVA integer not null,
  DRZAVA char(2),
  VELJA_OD integer,
  VELJA_DO integer,
  VODILNA integer,
  JEZIK integer,
  IS_SESTAVLJENA smallint default 0,
  IS_POMOZNE smallint default 0,
  IS_PLASTICNI smallint default 0,
  MAT char(1),
  SIJAJ integer,
  ST char(1),
  PRENOS smallint,
  RGB_COLOR varchar(11),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  ORDER_ZNAMKA integer, -- the colour's brand and the name's place in search results (db/16-result-order.sql)
  ORDER_KEY varchar(200) character set octets,
  constraint PK_BARVE_IMENA primary key (BARVA_IME),
  constraint FK_BARVE_IMENA_BARVA foreign key (BARVA) references BARVE (BARVA),
  constraint FK_BARVE_IMENA_DRZAVA foreign key (DRZAVA) references DRZAVE (DRZAVA),
  constraint FK_BARVE_IMENA_JEZIK foreign key (JEZIK) references JEZIKI (JEZIK)
);
^
create generator GEN_BARVE_IMENA_ID;
^
create index BARVE_IMENA_IME_UPPER on BARVE_IMENA computed by (upper(BAR_IME));
^
create table BARVE_OSNOVNE (
  BARVA_OSNOVNA integer not null,
  OPIS varchar(50) not null,
  METALIC smallint default 0,
  DTSTAMP timestamp,
  constraint PK_BARVE_OSNOVNE primary key (BARVA_OSNOVNA)
);
^
create generator GEN_BARVE_OSNOVNE_ID;
^
create table BARVE_PREVODI (
  BARVE_PREVOD integer not null,
  BARVA_OSNOVNA integer not null,
  JEZIK_ISO varchar(3) not null,
  PREVOD varchar(50) not null,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_BARVE_PREVODI primary key (BARVE_PREVOD),
  constraint FK_BARVE_PREVODI_OSNOVNA foreign key (BARVA_OSNOVNA) references BARVE_OSNOVNE (BARVA_OSNOVNA)
    on delete cascade
);
^
create generator GEN_BARVE_PREVODI_ID;
^
create table BARVE_INFO (
  BARVA_INFO integer not null,
  OPIS varchar(15) not null,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_BARVE_INFO primary key (BARVA_INFO)
);
^
create generator GEN_BARVE_INFO_ID;
^
create table BINFO_PREVODI (
  BINFO_PREVOD integer not null,
  BARVA_INFO integer not null,
  JEZIK_ISO varchar(3) not null,
  PREVOD varchar(30),
  constraint PK_BINFO_PREVODI primary key (BINFO_PREVOD),
  constraint FK_BINFO_PREVODI_INFO foreign key (BARVA_INFO) references BARVE_INFO (BARVA_INFO) on delete cascade
);
^
create generator GEN_BINFO_PREVODI_ID;
^
create table BINFO_VEZE (
  BINFO_VEZA integer not null,
  BARVA_IME integer not null,
  BARVA_INFO integer not null,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_BINFO_VEZE primary key (BINFO_VEZA),
  constraint FK_BINFO_VEZE_IME foreign key (BARVA_IME) references BARVE_IMENA (BARVA_IME),
  constraint FK_BINFO_VEZE_INFO foreign key (BARVA_INFO) references BARVE_INFO (BARVA_INFO)
);
^
create generator GEN_BINFO_VEZE_ID;
^
create table BAR_POMOZNE (
  BAR_POMOZNA integer not null,
  BARVA_1 integer,
  BARVA_2 integer not null,
  BARVA_INFO integer,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_BAR_POMOZNE primary key (BAR_POMOZNA),
  constraint FK_BAR_POMOZNE_1 foreign key (BARVA_1) references BARVE_IMENA (BARVA_IME),
  constraint FK_BAR_POMOZNE_2 foreign key (BARVA_2) references BARVE_IMENA (BARVA_IME),
  constraint FK_BAR_POMOZNE_INFO foreign key (BARVA_INFO) references BARVE_INFO (BARVA_INFO)
);
^
create generator GEN_BAR_POMOZNE_ID;
^
create table BAR_SESTAVLJENE (
  BAR_SESTAVLJENA integer not null,
  BARVA_A integer not null,
  BARVA_B integer not null,
  BARVA_INFO integer,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_BAR_SESTAVLJENE primary key (BAR_SESTAVLJENA),
  constraint FK_BAR_SESTAVLJENE_A foreign key (BARVA_A) references BARVE_IMENA (BARVA_IME),
  constraint FK_BAR_SESTAVLJENE_B foreign key (BARVA_B) references BARVE_IMENA (BARVA_IME),
  constraint FK_BAR_SESTAVLJENE_INFO foreign key (BARVA_INFO) references BARVE_INFO (BARVA_INFO)
);
^
create generator GEN_BAR_SESTAVLJENE_ID;
^

-- Shades, variants and formulas

create table NIANSE (
  NIANSA integer not null,
  BARVA_OSNOVNA integer default 0,
  CHIP integer,
  EFFECT smallint,
  KODIRANJE varchar(10),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_NIANSE primary key (NIANSA),
  constraint FK_NIANSE_OSNOVNA foreign key (BARVA_OSNOVNA) references BARVE_OSNOVNE (BARVA_OSNOVNA)
);
^
create generator GEN_NIANSE_ID;
^
create index NIANSE_CHIP on NIANSE (CHIP);
^
-- A variant may be written before its shade is chosen (NIANSA 0), so NIANSA has no foreign key.
create table VARIANTE (
  VARIANTA integer not null,
  BARVA_IME integer not null,
  NIANSA integer not null,
  VAR_IME varchar(15) not null,
  PIGMOSNOVA varchar(10),
  PIGMOSNOVA_2 varchar(100),
  BOKS varchar(100),
  PRENOS smallint,
  OPOMBA varchar(50),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_VARIANTE primary key (VARIANTA),
  constraint FK_VARIANTE_IME foreign key (BARVA_IME) references BARVE_IMENA (BARVA_IME)
);
^
create generator GEN_VARIANTE_ID;
^
create index VARIANTE_NIANSA on VARIANTE (NIANSA);
^
create table VARIANTE_IMENA (
  RECORD_ID integer not null,
  VAR_IME varchar(15) not null,
  OPIS varchar(100),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_VARIANTE_IMENA primary key (RECORD_ID)
);
^
create generator GEN_VARIANTE_IMENA_ID;
^
create table KVALITETE (
  KVALITETA integer not null,
  IME varchar(10) not null,
  OPIS varchar(50) not null,
  DTSTAMP timestamp,
  constraint PK_KVALITETE primary key (KVALITETA)
);
^
create generator GEN_KVALITETE_ID;
^
create table SLOJI (
  SLOJ integer not null,
  IME varchar(15) not null,
  OPIS varchar(50),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_SLOJI primary key (SLOJ)
);
^
create generator GEN_SLOJI_ID;
^
create table SLOJI_PREVODI (
  SLOJ_PREVOD integer not null,
  SLOJ integer not null,
  JEZIK_ISO varchar(3) not null,
  PREVOD varchar(200),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_SLOJI_PREVODI primary key (SLOJ_PREVOD),
  constraint FK_SLOJI_PREVODI_SLOJ foreign key (SLOJ) references SLOJI (SLOJ) on delete cascade
);
^
create generator GEN_SLOJI_PREVODI_ID;
^
-- Shade, quality, layer and version identify a formula.
create table RECEPTI (
  RECEPT integer not null,
  NIANSA integer not null,
  KVALITETA integer not null,
  SLOJ integer default 1 not null,
  RAZLICICA integer default 1 not null,
  AKTIVNOST smallint default 1 not null,
  AKTUALNOST timestamp,
  BAZA_OD varchar(10),
  BAZA_DO varchar(10),
  KOMENTAR_DRAVIK varchar(100),
  PIGM_OSNOVA varchar(10),
  ID_3C integer,
  ETALON varchar(50),
  VIR_REC varchar(15),
  RECEPT_NEW integer,
  PRENOS smallint,
  KOMENTAR_USER blob sub_type text,
  LASTNA smallint default 0,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_RECEPTI primary key (RECEPT),
  constraint UQ_RECEPTI_IDENTITY unique (NIANSA, KVALITETA, SLOJ, RAZLICICA),
  constraint FK_RECEPTI_NIANSA foreign key (NIANSA) references NIANSE (NIANSA),
  constraint FK_RECEPTI_KVALITETA foreign key (KVALITETA) references KVALITETE (KVALITETA),
  constraint FK_RECEPTI_SLOJ foreign key (SLOJ) references SLOJI (SLOJ)
);
^
create generator GEN_RECEPTI_ID;
^
create table KOMENTARJI (
  KOMENTAR integer not null,
  OPIS varchar(200) not null,
  DTSTAMP timestamp,
  constraint PK_KOMENTARJI primary key (KOMENTAR)
);
^
create generator GEN_KOMENTARJI_ID;
^
create table KOMENTARJI_PREVODI (
  KOMENTAR_PREVOD integer not null,
  KOMENTAR integer not null,
  JEZIK_ISO varchar(3) not null,
  PREVOD varchar(200) not null,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_KOMENTARJI_PREVODI primary key (KOMENTAR_PREVOD),
  constraint FK_KOMENTARJI_PREVODI_KOM foreign key (KOMENTAR) references KOMENTARJI (KOMENTAR) on delete cascade
);
^
create generator GEN_KOMENTARJI_PREVODI_ID;
^
-- Lines and comments belong to their formula: deleting the formula deletes them.
create table REC_KOMENTARJI (
  REC_KOMENTAR integer not null,
  RECEPT integer not null,
  KOMENTAR integer not null,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_REC_KOMENTARJI primary key (REC_KOMENTAR),
  constraint FK_REC_KOMENTARJI_RECEPT foreign key (RECEPT) references RECEPTI (RECEPT) on delete cascade,
  constraint FK_REC_KOMENTARJI_KOMENTAR foreign key (KOMENTAR) references KOMENTARJI (KOMENTAR)
);
^
create generator GEN_REC_KOMENTARJI_ID;
^

-- Boxes and positions

create table BOKSI (
  BOKS integer not null,
  KODA varchar(15),
  IME varchar(15),
  OPIS varchar(15) not null,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_BOKSI primary key (BOKS)
);
^
create generator GEN_BOKSI_ID;
^
create table DOPOLNILA (
  DOPOLNILO integer not null,
  KODA varchar(15),
  IME varchar(15),
  OPIS varchar(15) not null,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_DOPOLNILA primary key (DOPOLNILO)
);
^
create generator GEN_DOPOLNILA_ID;
^
create table POZICIJE (
  POZICIJA integer not null,
  NIANSA integer not null,
  OPIS varchar(15) not null,
  BOKS integer not null,
  DOPOLNILO integer,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_POZICIJE primary key (POZICIJA),
  constraint FK_POZICIJE_NIANSA foreign key (NIANSA) references NIANSE (NIANSA),
  constraint FK_POZICIJE_BOKS foreign key (BOKS) references BOKSI (BOKS),
  constraint FK_POZICIJE_DOPOLNILO foreign key (DOPOLNILO) references DOPOLNILA (DOPOLNILO)
);
^
create generator GEN_POZICIJE_ID;
^
create index POZICIJE_OPIS_UPPER on POZICIJE computed by (upper(OPIS));
^

-- Mixes

create table MIX_SKUPINE (
  NAZIV varchar(50) not null,
  CENA double precision default 0 not null,
  DTSTAMP timestamp,
  constraint PK_MIX_SKUPINE primary key (NAZIV)
);
^
create table MIXI (
  MIX integer not null,
  IME varchar(10) not null,
  GOSTOTA double precision,
  VOC double precision,
  ZALOGA double precision default 0,
  MINZALOGA double precision default 0,
  TIP_MIXA varchar(10),
  CENA double precision default 0,
  MIX_SKUPINA varchar(50),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_MIXI primary key (MIX),
  constraint UQ_MIXI_IME unique (IME)
);
^
create generator GEN_MIXI_ID;
^
create table MIX_REC (
  MIX_REC_ID integer not null,
  RECEPT integer not null,
  MIX integer not null,
  KOLICINA double precision not null,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_MIX_REC primary key (MIX_REC_ID),
  constraint FK_MIX_REC_RECEPT foreign key (RECEPT) references RECEPTI (RECEPT) on delete cascade,
  constraint FK_MIX_REC_MIX foreign key (MIX) references MIXI (MIX)
);
^
create generator GEN_MIX_REC_ID;
^
create table LASTNOSTI (
  LASTNOST integer not null,
  OPIS varchar(50) not null,
  DTSTAMP timestamp,
  constraint PK_LASTNOSTI primary key (LASTNOST)
);
^
create generator GEN_LASTNOSTI_ID;
^
create table LASTNOSTI_PREVODI (
  LASTNOST_PREVOD integer not null,
  LASTNOST integer not null,
  JEZIK_ISO varchar(3) not null,
  PREVOD varchar(50),
  constraint PK_LASTNOSTI_PREVODI primary key (LASTNOST_PREVOD),
  constraint FK_LASTNOSTI_PREVODI_LAST foreign key (LASTNOST) references LASTNOSTI (LASTNOST) on delete cascade
);
^
create generator GEN_LASTNOSTI_PREVODI_ID;
^
create table MIX_LASTNOSTI (
  MIX_LASTNOST integer not null,
  MIX integer not null,
  LASTNOST integer not null,
  DTSTAMP timestamp,
  constraint PK_MIX_LASTNOSTI primary key (MIX_LASTNOST),
  constraint FK_MIX_LASTNOSTI_MIX foreign key (MIX) references MIXI (MIX) on delete cascade,
  constraint FK_MIX_LASTNOSTI_LASTNOST foreign key (LASTNOST) references LASTNOSTI (LASTNOST)
);
^
create generator GEN_MIX_LASTNOSTI_ID;
^
create table KVALITETESK (
  KVALITETASK varchar(15) not null,
  OPIS varchar(50),
  DTSTAMP timestamp,
  constraint PK_KVALITETESK primary key (KVALITETASK)
);
^
-- The group is read as a number: it holds the digits of a KVALITETESK key.
create table MIXI_KVALITETESK (
  MIX integer not null,
  KVALITETASK integer not null,
  DTSTAMP timestamp,
  constraint PK_MIXI_KVALITETESK primary key (MIX, KVALITETASK),
  constraint FK_MIXI_KVALITETESK_MIX foreign key (MIX) references MIXI (MIX) on delete cascade
);
^
create table ZALOGA_GIBANJE (
  RECORD_ID integer not null,
  MIX integer not null,
  VEZATIP integer,
  VEZA integer not null,
  KOLICINA double precision not null,
  DATUM timestamp not null,
  STATUS integer,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_ZALOGA_GIBANJE primary key (RECORD_ID),
  constraint FK_ZALOGA_GIBANJE_MIX foreign key (MIX) references MIXI (MIX)
);
^
create generator GEN_ZALOGA_GIBANJE_ID;
^
-- The mixes as the formula entry lists them; MIX_CLEAN is the name used for ordering.
create view MIXI_SELECT (MIX, IME, GOSTOTA, VOC, ZALOGA, MIX_CLEAN) as
  select MIX, IME, GOSTOTA, VOC, ZALOGA, cast(upper(trim(IME)) as varchar(10)) from MIXI;
^
-- The composed and related flags of a colour name follow its rows in BAR_SESTAVLJENE and BAR_POMOZNE.
create trigger BAR_SESTAVLJENE_FLAG for BAR_SESTAVLJENE active after insert or update or delete position 10 as
begin
  if (not inserting) then
    update BARVE_IMENA set IS_SESTAVLJENA = iif(exists(select 1 from BAR_SESTAVLJENE where BARVA_A = old.BARVA_A), 1, 0)
      where BARVA_IME = old.BARVA_A;
  if (not deleting) then
    update BARVE_IMENA set IS_SESTAVLJENA = 1 where BARVA_IME = new.BARVA_A;
end
^
create trigger BAR_POMOZNE_FLAG for BAR_POMOZNE active after insert or update or delete position 10 as
begin
  if (not inserting) then
    update BARVE_IMENA set IS_POMOZNE = iif(exists(select 1 from BAR_POMOZNE where BARVA_1 = old.BARVA_1), 1, 0)
      where BARVA_IME = old.BARVA_1;
  if (not deleting) then
    update BARVE_IMENA set IS_POMOZNE = 1 where BARVA_IME = new.BARVA_1;
end
^
