-- The colour searches. Each builds the statement that finds its colour names, with every criterion
-- bound as a parameter of the dynamic statement (never written into its text), and hands it to
-- SYS_COLOR_SEARCH, which makes the rows and applies the super filter. A criterion of 0 or an empty
-- text does not restrict; its parameter is then used as ":P = 0", which holds.
--
-- Text criteria match without regard to case. A colour code or name matches by its beginning; a "*"
-- in a name or in the free text stands for any run of characters ("*ROT" finds ROT anywhere).

-- The upper-cased text before the first "*": what an index can look up.
create or alter function SYS_TEXT_PREFIX (VALUE_ varchar(200))
returns varchar(200)
as
declare variable STAR integer;
begin
  VALUE_ = upper(coalesce(VALUE_, ''));
  STAR = position('*', VALUE_);
  return iif(STAR > 0, substring(VALUE_ from 1 for STAR - 1), VALUE_);
end
^
-- The LIKE pattern (escape "\") of an upper-cased text: "*" matches any run, everything else matches
-- itself, and what follows the text is open, so a text without "*" matches the beginning.
create or alter function SYS_TEXT_PATTERN (VALUE_ varchar(200))
returns varchar(400)
as
begin
  return replace(replace(replace(replace(upper(coalesce(VALUE_, '')), '\', '\\'), '%', '\%'), '_', '\_'), '*', '%')
    || '%';
end
^
-- The condition that a text column matches a text, the text's prefix and pattern being bound as
-- :<prefix parameter> and :<pattern parameter>. Both are always used: a part not needed holds for the
-- empty text the search passes for it.
create or alter function SYS_TEXT_CONDITION (COLUMN_ varchar(63), VALUE_ varchar(200),
  PREFIX_PARAMETER varchar(10), PATTERN_PARAMETER varchar(10))
returns varchar(600)
as
begin
  return '(' || iif(SYS_TEXT_PREFIX(VALUE_) = '', ':' || PREFIX_PARAMETER || ' = ''''',
                    'upper(' || COLUMN_ || ') starting with cast(:' || PREFIX_PARAMETER || ' as varchar(200))')
    || iif(position('*', VALUE_) = 0, ' and :' || PATTERN_PARAMETER || ' = ''''',
           ' and upper(' || COLUMN_ || ') like cast(:' || PATTERN_PARAMETER || ' as varchar(400)) escape ''\''')
    || ')';
end
^
-- The pattern a search passes with SYS_TEXT_CONDITION: empty when the text has no "*".
create or alter function SYS_TEXT_SEARCH_PATTERN (VALUE_ varchar(200))
returns varchar(400)
as
begin
  return iif(position('*', VALUE_) > 0, SYS_TEXT_PATTERN(VALUE_), '');
end
^
-- One colour name as the searches show it. The basic colour is the one of its first variant, the one
-- searched for when given; names come in the language JEZIK_ISO when translated.
create or alter procedure SYS_COLOR_ROW (KEY_ integer, JEZIK_ISO varchar(3), PREFERRED_OSNOVNA integer)
returns (
  BARVA integer,
  BAR_KODA varchar(50),
  BARVA_IME integer,
  BAR_IME varchar(100),
  VELJA_OD integer,
  VELJA_DO integer,
  BARVA_OSNOVNA integer,
  BOSNOVNA_OPIS varchar(50),
  ZNAMKA integer,
  ZNA_IME varchar(100),
  TIP_ZNAMKE integer,
  TIP_IME varchar(30),
  DRZAVA_ID varchar(3),
  DRZAVA varchar(50),
  B_SESTAVLJENA smallint,
  B_POMOZNE smallint,
  B_PLASTICNI smallint,
  RGB_COLOR varchar(11))
as
begin
  for select BI.BARVA, B.BAR_KODA, BI.BARVA_IME, BI.BAR_IME, BI.VELJA_OD, BI.VELJA_DO,
             Z.ZNAMKA, Z.ZNA_IME, Z.TIP_ZNAMKE,
             coalesce((select first 1 TP.PREVOD from TIPI_PREVODI TP
                       where TP.TIP_ZNAMKE = Z.TIP_ZNAMKE and TP.JEZIK_ISO = :JEZIK_ISO), T.TIP_IME),
             trim(BI.DRZAVA), D.IME,
             coalesce(BI.IS_SESTAVLJENA, 0), coalesce(BI.IS_POMOZNE, 0), coalesce(BI.IS_PLASTICNI, 0), BI.RGB_COLOR,
             (select first 1 N.BARVA_OSNOVNA from VARIANTE V join NIANSE N on N.NIANSA = V.NIANSA
              where V.BARVA_IME = BI.BARVA_IME
              order by iif(:PREFERRED_OSNOVNA <> 0 and N.BARVA_OSNOVNA = :PREFERRED_OSNOVNA, 0, 1), iif(N.BARVA_OSNOVNA = 0, 1, 0), V.VARIANTA)
      from BARVE_IMENA BI
      join BARVE B on B.BARVA = BI.BARVA
      join ZNAMKE Z on Z.ZNAMKA = B.ZNAMKA
      left join TIPI_ZNAMK T on T.TIP_ZNAMKE = Z.TIP_ZNAMKE
      left join DRZAVE D on D.DRZAVA = BI.DRZAVA
      where BI.BARVA_IME = :KEY_
      into :BARVA, :BAR_KODA, :BARVA_IME, :BAR_IME, :VELJA_OD, :VELJA_DO, :ZNAMKA, :ZNA_IME, :TIP_ZNAMKE,
           :TIP_IME, :DRZAVA_ID, :DRZAVA, :B_SESTAVLJENA, :B_POMOZNE, :B_PLASTICNI, :RGB_COLOR, :BARVA_OSNOVNA do
  begin
    BOSNOVNA_OPIS = coalesce((select first 1 BP.PREVOD from BARVE_PREVODI BP
                              where BP.BARVA_OSNOVNA = :BARVA_OSNOVNA and BP.JEZIK_ISO = :JEZIK_ISO),
                             (select OPIS from BARVE_OSNOVNE where BARVA_OSNOVNA = :BARVA_OSNOVNA));
    suspend;
  end
end
^
-- Runs a statement that selects colour name keys (parameters I1..I5, T1..T5, all of which it uses)
-- and returns the admitted names, rows as they come; when the super filter left out every one of a
-- non-empty result, the single row whose BAR_KODA is "Superfiltered".
create or alter procedure SYS_COLOR_SEARCH (KEYS_SQL varchar(8000),
  I1 integer, I2 integer, I3 integer, I4 integer, I5 integer,
  T1 varchar(400), T2 varchar(400), T3 varchar(400), T4 varchar(400), T5 varchar(400),
  JEZIK integer, PREFERRED_OSNOVNA integer)
returns (
  BARVA integer,
  BAR_KODA varchar(50),
  BARVA_IME integer,
  BAR_IME varchar(100),
  VELJA_OD integer,
  VELJA_DO integer,
  BARVA_OSNOVNA integer,
  BOSNOVNA_OPIS varchar(50),
  ZNAMKA integer,
  ZNA_IME varchar(100),
  TIP_ZNAMKE integer,
  TIP_IME varchar(30),
  DRZAVA_ID varchar(3),
  DRZAVA varchar(50),
  B_SESTAVLJENA smallint,
  B_POMOZNE smallint,
  B_PLASTICNI smallint,
  SKIPPED integer,
  RGB_COLOR varchar(11))
as
declare variable KEY_ integer;
declare variable JEZIK_ISO varchar(3);
declare variable EXCL_DRZAVE smallint;
declare variable EXCL_TIPI smallint;
declare variable EXCL_KVALITETE smallint;
declare variable EXCL_BOKSI smallint;
declare variable FOUND integer = 0;
declare variable SHOWN integer = 0;
begin
  JEZIK_ISO = (select JEZIK_ISO from JEZIKI where JEZIK = :JEZIK);
  select EXCL_DRZAVE, EXCL_TIPI, EXCL_KVALITETE, EXCL_BOKSI from SYS_SUPERFILTER
    into :EXCL_DRZAVE, :EXCL_TIPI, :EXCL_KVALITETE, :EXCL_BOKSI;
  SKIPPED = 0;
  for execute statement (KEYS_SQL)
      (I1 := :I1, I2 := :I2, I3 := :I3, I4 := :I4, I5 := :I5, T1 := :T1, T2 := :T2, T3 := :T3, T4 := :T4,
       T5 := :T5)
      into :KEY_ do
  begin
    FOUND = FOUND + 1;
    for select BARVA, BAR_KODA, BARVA_IME, BAR_IME, VELJA_OD, VELJA_DO, BARVA_OSNOVNA, BOSNOVNA_OPIS, ZNAMKA,
               ZNA_IME, TIP_ZNAMKE, TIP_IME, DRZAVA_ID, DRZAVA, B_SESTAVLJENA, B_POMOZNE, B_PLASTICNI, RGB_COLOR
        from SYS_COLOR_ROW(:KEY_, :JEZIK_ISO, :PREFERRED_OSNOVNA)
        into :BARVA, :BAR_KODA, :BARVA_IME, :BAR_IME, :VELJA_OD, :VELJA_DO, :BARVA_OSNOVNA, :BOSNOVNA_OPIS, :ZNAMKA,
             :ZNA_IME, :TIP_ZNAMKE, :TIP_IME, :DRZAVA_ID, :DRZAVA, :B_SESTAVLJENA, :B_POMOZNE, :B_PLASTICNI, :RGB_COLOR do
      if (SYS_COLOR_ADMITTED(KEY_, DRZAVA_ID, TIP_ZNAMKE, EXCL_DRZAVE, EXCL_TIPI, EXCL_KVALITETE, EXCL_BOKSI) = 1) then
      begin
        SHOWN = SHOWN + 1;
        suspend;
      end
  end
  if (FOUND > 0 and SHOWN = 0) then
  begin
    BARVA = null; BARVA_IME = null; BAR_IME = null; VELJA_OD = null; VELJA_DO = null; BARVA_OSNOVNA = null;
    BOSNOVNA_OPIS = null; ZNAMKA = null; ZNA_IME = null; TIP_ZNAMKE = null; TIP_IME = null; DRZAVA_ID = null;
    DRZAVA = null; B_SESTAVLJENA = null; B_POMOZNE = null; B_PLASTICNI = null; RGB_COLOR = null;
    BAR_KODA = 'Superfiltered';
    suspend;
  end
end
^
-- A colour name is valid in a year from VELJA_OD to VELJA_DO, both included; a missing or zero end
-- leaves it open (still valid), as the year pick-list offers it. YEAR_ is the parameter's name.
create or alter function SYS_YEAR_CONDITION (YEAR_ varchar(10))
returns varchar(200)
as
begin
  return 'coalesce(BI.VELJA_OD, 0) <= ' || YEAR_ || ' and coalesce(nullif(BI.VELJA_DO, 0), 9999) >= ' || YEAR_;
end
^
-- Colour names by the criteria of selection A (parameters of SYS_COLOR_SEARCH: I1 brand, I2 basic
-- colour, I3 vehicle type, I4 model, I5 year, T1 code, T2/T3 name prefix and pattern, T4 country,
-- T5 the trigram a name found anywhere starts from, or empty), as the FROM and WHERE of a statement
-- over BARVE_IMENA BI. The colour (BARVE B) and its brand (ZNAMKE Z) are joined only for a criterion
-- of theirs: a name beginning that thousands of names share would otherwise read each one's colour.
create or alter function SYS_SELECTION_A_SQL (ZNAMKA integer, BAR_KODA varchar(200), BAR_IME varchar(200),
  BARVA_OSNOVNA integer, TIP_VOZILA integer, MODEL integer, LETO integer, DRZAVA varchar(200),
  NAME_TRIGRAM varchar(3))
returns varchar(4000)
as
declare variable WITH_COLOUR boolean;
begin
  WITH_COLOUR = BAR_KODA <> '' or MODEL <> 0 or TIP_VOZILA <> 0;
  return iif(NAME_TRIGRAM <> '', ' from TRIGRAMI T join BARVE_IMENA BI on BI.BARVA_IME = T.KLJUC', ' from BARVE_IMENA BI')
    || iif(WITH_COLOUR, ' join BARVE B on B.BARVA = BI.BARVA', '')
    || iif(TIP_VOZILA <> 0, ' join ZNAMKE Z on Z.ZNAMKA = B.ZNAMKA', '')
    -- The name's copy of its colour's brand (db/16-result-order.sql) spares the join.
    || ' where ' || iif(ZNAMKA <> 0, iif(WITH_COLOUR, 'B.ZNAMKA = :I1', 'BI.ORDER_ZNAMKA = :I1'), ':I1 = 0')
    || ' and ' || iif(BARVA_OSNOVNA <> 0, 'exists(select 1 from VARIANTE V join NIANSE N on N.NIANSA = V.NIANSA'
                                           || ' where V.BARVA_IME = BI.BARVA_IME and N.BARVA_OSNOVNA = :I2)', ':I2 = 0')
    || ' and ' || iif(TIP_VOZILA <> 0, 'Z.TIP_ZNAMKE = :I3', ':I3 = 0')
    || ' and ' || iif(MODEL <> 0, 'exists(select 1 from MODELI_BARVE MB where MB.BARVA = B.BARVA and MB.MODEL = :I4)',
                      ':I4 = 0')
    || ' and ' || iif(LETO <> 0, SYS_YEAR_CONDITION(':I5'), ':I5 = 0')
    || ' and ' || iif(BAR_KODA <> '', 'upper(B.BAR_KODA) starting with cast(:T1 as varchar(200))', ':T1 = ''''')
    || ' and ' || SYS_TEXT_CONDITION('BI.BAR_IME', BAR_IME, 'T2', 'T3')
    || ' and ' || iif(DRZAVA <> '', 'BI.DRZAVA = cast(:T4 as varchar(10))', ':T4 = ''''')
    || ' and ' || iif(NAME_TRIGRAM <> '', 'T.PODROCJE = 1 and T.TRIGRAM = cast(:T5 as varchar(3))', ':T5 = ''''');
end
^
create or alter procedure SELECT_COLOR_A (ZNAMKA_IN integer, BAR_KODA_IN varchar(200), BAR_IME_IN varchar(200),
  BARVA_OSNOVNA_IN integer, TIP_VOZILA_IN integer, MODEL_IN integer, LETO_IN integer, DRZAVA_IN varchar(200),
  JEZIK_IN integer, SKIPCOUNT_IN integer)
returns (
  BARVA integer,
  BAR_KODA varchar(50),
  BARVA_IME integer,
  BAR_IME varchar(100),
  VELJA_OD integer,
  VELJA_DO integer,
  BARVA_OSNOVNA integer,
  BOSNOVNA_OPIS varchar(50),
  ZNAMKA integer,
  ZNA_IME varchar(100),
  TIP_ZNAMKE integer,
  TIP_IME varchar(30),
  DRZAVA_ID varchar(3),
  DRZAVA varchar(50),
  B_SESTAVLJENA smallint,
  B_POMOZNE smallint,
  B_PLASTICNI smallint,
  SKIPPED integer,
  RGB_COLOR varchar(11))
as
declare variable NAME_TRIGRAM varchar(3);
declare variable KEYS_SQL varchar(8000);
begin
  ZNAMKA_IN = coalesce(ZNAMKA_IN, 0); BARVA_OSNOVNA_IN = coalesce(BARVA_OSNOVNA_IN, 0);
  TIP_VOZILA_IN = coalesce(TIP_VOZILA_IN, 0); MODEL_IN = coalesce(MODEL_IN, 0); LETO_IN = coalesce(LETO_IN, 0);
  BAR_KODA_IN = upper(trim(coalesce(BAR_KODA_IN, ''))); BAR_IME_IN = trim(coalesce(BAR_IME_IN, ''));
  DRZAVA_IN = upper(trim(coalesce(DRZAVA_IN, '')));
  NAME_TRIGRAM = iif(position('*', BAR_IME_IN) > 0 and SYS_TEXT_PREFIX(BAR_IME_IN) = '',
                     SYS_RAREST_TRIGRAM(1, BAR_IME_IN), '');
  if (ZNAMKA_IN <> 0 and BAR_KODA_IN = '' and BAR_IME_IN = '' and BARVA_OSNOVNA_IN = 0 and TIP_VOZILA_IN = 0
      and MODEL_IN = 0 and LETO_IN = 0 and DRZAVA_IN = '') then
    -- A whole brand: its names in their kept order (db/16-result-order.sql), without a sort of them all.
    KEYS_SQL = 'select BI.BARVA_IME from BARVE_IMENA BI where BI.ORDER_ZNAMKA = :I1 and :I2 = 0 and :I3 = 0'
      || ' and :I4 = 0 and :I5 = 0 and :T1 = '''' and :T2 = '''' and :T3 = '''' and :T4 = '''' and :T5 = '''''
      || ' order by BI.ORDER_ZNAMKA, BI.ORDER_KEY';
  else
    -- The kept order text is the result order, and one column is cheaper to sort by than its four parts.
    KEYS_SQL = 'select BI.BARVA_IME' || SYS_SELECTION_A_SQL(:ZNAMKA_IN, :BAR_KODA_IN, :BAR_IME_IN, :BARVA_OSNOVNA_IN,
                                                          :TIP_VOZILA_IN, :MODEL_IN, :LETO_IN, :DRZAVA_IN, :NAME_TRIGRAM)
      || ' order by BI.ORDER_KEY';
  for select * from SYS_COLOR_SEARCH(:KEYS_SQL,
        :ZNAMKA_IN, :BARVA_OSNOVNA_IN, :TIP_VOZILA_IN, :MODEL_IN, :LETO_IN,
        :BAR_KODA_IN, SYS_TEXT_PREFIX(:BAR_IME_IN), SYS_TEXT_SEARCH_PATTERN(:BAR_IME_IN), :DRZAVA_IN, :NAME_TRIGRAM,
        :JEZIK_IN, :BARVA_OSNOVNA_IN)
      into :BARVA, :BAR_KODA, :BARVA_IME, :BAR_IME, :VELJA_OD, :VELJA_DO, :BARVA_OSNOVNA, :BOSNOVNA_OPIS, :ZNAMKA,
           :ZNA_IME, :TIP_ZNAMKE, :TIP_IME, :DRZAVA_ID, :DRZAVA, :B_SESTAVLJENA, :B_POMOZNE, :B_PLASTICNI,
           :SKIPPED, :RGB_COLOR do
    suspend;
end
^
-- Colour names by box, position code, chip number and formula key (I1 box, I2 chip, I3 formula,
-- T1 position code; a position code matches exactly, without regard to case). Called with position
-- code "x" and every other criterion 0 it returns nothing: the caller wants only the columns.
create or alter procedure SELECT_COLOR_B (BOX_IN integer, PIGMKODA_IN varchar(200), CHIP_IN integer,
  RECEPTURA_IN integer, JEZIK_IN integer, SKIPCOUNT_IN integer)
returns (
  BARVA integer,
  BAR_KODA varchar(50),
  BARVA_IME integer,
  BAR_IME varchar(100),
  VELJA_OD integer,
  VELJA_DO integer,
  BARVA_OSNOVNA integer,
  BOSNOVNA_OPIS varchar(50),
  ZNAMKA integer,
  ZNA_IME varchar(100),
  TIP_ZNAMKE integer,
  TIP_IME varchar(30),
  DRZAVA_ID varchar(3),
  DRZAVA varchar(50),
  B_SESTAVLJENA smallint,
  B_POMOZNE smallint,
  B_PLASTICNI smallint,
  SKIPPED integer,
  RGB_COLOR varchar(11))
as
declare variable KEYS_SQL varchar(8000);
begin
  BOX_IN = coalesce(BOX_IN, 0); CHIP_IN = coalesce(CHIP_IN, 0); RECEPTURA_IN = coalesce(RECEPTURA_IN, 0);
  PIGMKODA_IN = trim(coalesce(PIGMKODA_IN, ''));
  if (BOX_IN = 0 and CHIP_IN = 0 and RECEPTURA_IN = 0 and PIGMKODA_IN = 'x') then
    exit;
  PIGMKODA_IN = upper(PIGMKODA_IN);
  KEYS_SQL = 'select distinct V.BARVA_IME from VARIANTE V'
    || iif(RECEPTURA_IN <> 0, ' join RECEPTI R on R.NIANSA = V.NIANSA', '')
    || iif(CHIP_IN <> 0, ' join NIANSE N on N.NIANSA = V.NIANSA', '')
    || iif(BOX_IN <> 0 or PIGMKODA_IN <> '', ' join POZICIJE P on P.NIANSA = V.NIANSA', '')
    || ' where ' || iif(BOX_IN <> 0, 'P.BOKS = :I1', ':I1 = 0')
    || ' and ' || iif(CHIP_IN <> 0, 'N.CHIP = :I2', ':I2 = 0')
    || ' and ' || iif(RECEPTURA_IN <> 0, 'R.RECEPT = :I3', ':I3 = 0')
    || ' and ' || iif(PIGMKODA_IN <> '', 'upper(P.OPIS) = cast(:T1 as varchar(200))', ':T1 = ''''')
    || ' and :I4 = 0 and :I5 = 0 and :T2 = '''' and :T3 = '''' and :T4 = '''' and :T5 = ''''';
  for select * from SYS_COLOR_SEARCH(:KEYS_SQL,
        :BOX_IN, :CHIP_IN, :RECEPTURA_IN, 0, 0, :PIGMKODA_IN, '', '', '', '', :JEZIK_IN, 0)
      into :BARVA, :BAR_KODA, :BARVA_IME, :BAR_IME, :VELJA_OD, :VELJA_DO, :BARVA_OSNOVNA, :BOSNOVNA_OPIS, :ZNAMKA,
           :ZNA_IME, :TIP_ZNAMKE, :TIP_IME, :DRZAVA_ID, :DRZAVA, :B_SESTAVLJENA, :B_POMOZNE, :B_PLASTICNI,
           :SKIPPED, :RGB_COLOR do
    suspend;
end
^
-- The free-text search: the text in the colour names, the codes and the brand names as POLJA chooses
-- ("1" for each field searched, in that order). Names come first, then codes, then brands, each
-- colour name once, rows as they come (T1 prefix, T2 pattern of the text, T3/T4 trigrams).
create or alter procedure SELECT_COLOR_C (VREDNOST_IN varchar(200), POLJA_IN varchar(3), JEZIK_IN integer,
  SKIPCOUNT_IN integer)
returns (
  BARVA integer,
  BAR_KODA varchar(50),
  BARVA_IME integer,
  BAR_IME varchar(100),
  VELJA_OD integer,
  VELJA_DO integer,
  BARVA_OSNOVNA integer,
  BOSNOVNA_OPIS varchar(50),
  ZNAMKA integer,
  ZNA_IME varchar(100),
  TIP_ZNAMKE integer,
  TIP_IME varchar(30),
  DRZAVA_ID varchar(3),
  DRZAVA varchar(50),
  B_SESTAVLJENA smallint,
  B_POMOZNE smallint,
  B_PLASTICNI smallint,
  SKIPPED integer,
  RGB_COLOR varchar(11))
as
declare variable IN_NAME varchar(600);
declare variable IN_CODE varchar(600);
declare variable IN_BRAND varchar(600);
declare variable NAME_TRIGRAM varchar(3) = '';
declare variable CODE_TRIGRAM varchar(3) = '';
declare variable KEYS_SQL varchar(8000) = '';
begin
  VREDNOST_IN = trim(coalesce(VREDNOST_IN, ''));
  POLJA_IN = coalesce(POLJA_IN, '');
  IN_NAME = SYS_TEXT_CONDITION('BI.BAR_IME', VREDNOST_IN, 'T1', 'T2');
  IN_CODE = SYS_TEXT_CONDITION('B.BAR_KODA', VREDNOST_IN, 'T1', 'T2');
  IN_BRAND = SYS_TEXT_CONDITION('Z.ZNA_IME', VREDNOST_IN, 'T1', 'T2');
  -- A text found anywhere in names or codes starts from its rarest trigram (T3 names, T4 codes).
  if (position('*', VREDNOST_IN) > 0 and SYS_TEXT_PREFIX(VREDNOST_IN) = '') then
  begin
    if (substring(POLJA_IN from 1 for 1) = '1') then
      NAME_TRIGRAM = SYS_RAREST_TRIGRAM(1, VREDNOST_IN);
    if (substring(POLJA_IN from 2 for 1) = '1') then
      CODE_TRIGRAM = SYS_RAREST_TRIGRAM(2, VREDNOST_IN);
  end
  if (substring(POLJA_IN from 1 for 1) = '1') then
    KEYS_SQL = 'select BI.BARVA_IME from '
      || iif(NAME_TRIGRAM <> '', 'TRIGRAMI T join BARVE_IMENA BI on BI.BARVA_IME = T.KLJUC'
                                 || ' where T.PODROCJE = 1 and T.TRIGRAM = cast(:T3 as varchar(3)) and ',
             'BARVE_IMENA BI where ')
      || IN_NAME;
  if (substring(POLJA_IN from 2 for 1) = '1') then
    KEYS_SQL = KEYS_SQL || iif(KEYS_SQL = '', '', ' union all ')
      || 'select BI.BARVA_IME from '
      || iif(CODE_TRIGRAM <> '', 'TRIGRAMI T join BARVE B on B.BARVA = T.KLJUC', 'BARVE B')
      || ' join BARVE_IMENA BI on BI.BARVA = B.BARVA where '
      || iif(CODE_TRIGRAM <> '', 'T.PODROCJE = 2 and T.TRIGRAM = cast(:T4 as varchar(3)) and ', '')
      || IN_CODE
      || iif(substring(POLJA_IN from 1 for 1) = '1', ' and not ' || IN_NAME, '');
  if (substring(POLJA_IN from 3 for 1) = '1') then
    KEYS_SQL = KEYS_SQL || iif(KEYS_SQL = '', '', ' union all ')
      || 'select BI.BARVA_IME from ZNAMKE Z join BARVE B on B.ZNAMKA = Z.ZNAMKA'
      || ' join BARVE_IMENA BI on BI.BARVA = B.BARVA where ' || IN_BRAND
      || iif(substring(POLJA_IN from 1 for 1) = '1', ' and not ' || IN_NAME, '')
      || iif(substring(POLJA_IN from 2 for 1) = '1', ' and not ' || IN_CODE, '');
  if (KEYS_SQL = '') then
    exit;
  KEYS_SQL = 'select K.BARVA_IME from (' || KEYS_SQL || ') K'
    || ' where :I1 = 0 and :I2 = 0 and :I3 = 0 and :I4 = 0 and :I5 = 0 and :T5 = '''''
    || iif(NAME_TRIGRAM <> '', '', ' and :T3 = ''''') || iif(CODE_TRIGRAM <> '', '', ' and :T4 = ''''');
  for select * from SYS_COLOR_SEARCH(:KEYS_SQL, 0, 0, 0, 0, 0, SYS_TEXT_PREFIX(:VREDNOST_IN),
        SYS_TEXT_SEARCH_PATTERN(:VREDNOST_IN), :NAME_TRIGRAM, :CODE_TRIGRAM, '', :JEZIK_IN, 0)
      into :BARVA, :BAR_KODA, :BARVA_IME, :BAR_IME, :VELJA_OD, :VELJA_DO, :BARVA_OSNOVNA, :BOSNOVNA_OPIS, :ZNAMKA,
           :ZNA_IME, :TIP_ZNAMKE, :TIP_IME, :DRZAVA_ID, :DRZAVA, :B_SESTAVLJENA, :B_POMOZNE, :B_PLASTICNI,
           :SKIPPED, :RGB_COLOR do
    suspend;
end
^
