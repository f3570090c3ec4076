-- What the main window and the lookups read about a colour name, its formulas and its positions.
-- Arguments carry the suffix _IN where a result column has the same name.

-- One row per formula of the colour name's variants, restricted to a formula, a position code (exact,
-- without regard to case) or a chip when given. Formulas the super filter hides are not listed; when
-- there are any, one row "FILTERED" (keys 0) stands for them.
create or alter procedure SELECT_VARIANTE (BARVA_IME_IN integer, JEZIK_ISO_IN varchar(3), RECEPT_IN integer,
  PIGMKODA_IN varchar(200), CHIP_IN integer)
returns (
  VARIANTA integer,
  VAR_IME varchar(15),
  CHIP integer,
  KVALITETA integer,
  KVALITETA_IME varchar(15),
  KVALITETA_OPIS varchar(50),
  SLOJ integer,
  SLOJ_PREVOD varchar(50),
  RECEPT integer,
  RAZLICICA integer,
  KOMENTAR_DRAVIK varchar(100),
  KOMENTAR_USER blob sub_type text,
  AKTUALNOST timestamp,
  NIANSA integer,
  AKTIVNOST smallint,
  PIGMKODE varchar(255))
as
declare variable EXCL_DRZAVE smallint;
declare variable EXCL_TIPI smallint;
declare variable EXCL_KVALITETE smallint;
declare variable EXCL_BOKSI smallint;
declare variable HIDDEN integer = 0;
begin
  RECEPT_IN = coalesce(RECEPT_IN, 0);
  CHIP_IN = coalesce(CHIP_IN, 0);
  PIGMKODA_IN = upper(trim(coalesce(PIGMKODA_IN, '')));
  select EXCL_DRZAVE, EXCL_TIPI, EXCL_KVALITETE, EXCL_BOKSI from SYS_SUPERFILTER
    into :EXCL_DRZAVE, :EXCL_TIPI, :EXCL_KVALITETE, :EXCL_BOKSI;
  for select V.VARIANTA, V.VAR_IME, N.CHIP, R.KVALITETA, K.IME, K.OPIS, R.SLOJ,
             cast(substring(coalesce(SP.PREVOD, S.IME) from 1 for 50) as varchar(50)),
             R.RECEPT, R.RAZLICICA, R.KOMENTAR_DRAVIK, R.KOMENTAR_USER, R.AKTUALNOST, V.NIANSA, R.AKTIVNOST
      from VARIANTE V
      join RECEPTI R on R.NIANSA = V.NIANSA
      left join NIANSE N on N.NIANSA = V.NIANSA
      left join KVALITETE K on K.KVALITETA = R.KVALITETA
      left join SLOJI S on S.SLOJ = R.SLOJ
      left join SLOJI_PREVODI SP on SP.SLOJ = R.SLOJ and SP.JEZIK_ISO = :JEZIK_ISO_IN
      where V.BARVA_IME = :BARVA_IME_IN
      order by V.VARIANTA, K.IME, R.SLOJ, R.RAZLICICA
      into :VARIANTA, :VAR_IME, :CHIP, :KVALITETA, :KVALITETA_IME, :KVALITETA_OPIS, :SLOJ, :SLOJ_PREVOD,
           :RECEPT, :RAZLICICA, :KOMENTAR_DRAVIK, :KOMENTAR_USER, :AKTUALNOST, :NIANSA, :AKTIVNOST do
  begin
    -- A colour name has few formulas: the restrictions are tested here rather than given to the
    -- optimizer, which would read every formula to honour them.
    if ((RECEPT_IN <> 0 and RECEPT <> RECEPT_IN) or (CHIP_IN <> 0 and CHIP is distinct from CHIP_IN)
        or (PIGMKODA_IN <> '' and not exists(select 1 from POZICIJE P
                                             where P.NIANSA = :NIANSA and upper(P.OPIS) = :PIGMKODA_IN))) then
      continue;
    if (SYS_FORMULA_ADMITTED(NIANSA, KVALITETA, EXCL_KVALITETE, EXCL_BOKSI) = 0) then
      HIDDEN = HIDDEN + 1;
    else
    begin
      PIGMKODE = (select cast(substring(list(distinct P.OPIS, ', ') from 1 for 255) as varchar(255))
                  from POZICIJE P where P.NIANSA = :NIANSA);
      suspend;
    end
  end
  if (HIDDEN > 0) then
  begin
    VARIANTA = 0; VAR_IME = 'FILTERED'; CHIP = null; KVALITETA = null; KVALITETA_IME = null;
    KVALITETA_OPIS = null; SLOJ = null; SLOJ_PREVOD = null; RECEPT = 0; RAZLICICA = null;
    KOMENTAR_DRAVIK = null; KOMENTAR_USER = null; AKTUALNOST = null; NIANSA = 0; AKTIVNOST = null; PIGMKODE = null;
    suspend;
  end
end
^
-- The related colours (rows of BAR_POMOZNE, B_POMOZNE 1) and the composed colours (rows of
-- BAR_SESTAVLJENE, B_SESTAVLJENA 1) listed under a colour name, with the information of the link.
create or alter procedure SELECT_DOPOLNILNE (BARVA_IME_IN integer, JEZIK_IN integer)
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
  ZNA_IME varchar(50),
  TIP_ZNAMKE integer,
  TIP_IME varchar(30),
  DRZAVA varchar(50),
  B_SESTAVLJENA smallint,
  B_POMOZNE smallint,
  B_PLASTICNI smallint,
  BINFO_OPIS varchar(15))
as
declare variable JEZIK_ISO varchar(3);
declare variable LINKED integer;
declare variable COMPOSED smallint;
begin
  JEZIK_ISO = (select JEZIK_ISO from JEZIKI where JEZIK = :JEZIK_IN);
  for select L.LINKED, L.COMPOSED, I.OPIS
      from (select BARVA_2 as LINKED, 0 as COMPOSED, BARVA_INFO, BAR_POMOZNA as ORDINAL
            from BAR_POMOZNE where BARVA_1 = :BARVA_IME_IN
            union all
            select BARVA_B, 1, BARVA_INFO, BAR_SESTAVLJENA
            from BAR_SESTAVLJENE where BARVA_A = :BARVA_IME_IN) L
      left join BARVE_INFO I on I.BARVA_INFO = L.BARVA_INFO
      order by L.COMPOSED, L.ORDINAL
      into :LINKED, :COMPOSED, :BINFO_OPIS do
  begin
    for select BARVA, BAR_KODA, BARVA_IME, BAR_IME, VELJA_OD, VELJA_DO, BARVA_OSNOVNA, BOSNOVNA_OPIS, ZNAMKA,
               ZNA_IME, TIP_ZNAMKE, TIP_IME, DRZAVA, B_PLASTICNI
        from SYS_COLOR_ROW(:LINKED, :JEZIK_ISO, 0)
        into :BARVA, :BAR_KODA, :BARVA_IME, :BAR_IME, :VELJA_OD, :VELJA_DO, :BARVA_OSNOVNA, :BOSNOVNA_OPIS, :ZNAMKA,
             :ZNA_IME, :TIP_ZNAMKE, :TIP_IME, :DRZAVA, :B_PLASTICNI do
    begin
      B_SESTAVLJENA = COMPOSED;
      B_POMOZNE = 1 - COMPOSED;
      suspend;
    end
  end
end
^
-- The positions of a shade with the names of their box and supplement.
create or alter procedure GET_LASTNOSTI (NIANSA_IN integer)
returns (
  POZICIJA integer,
  NIANSA integer,
  OPIS varchar(15),
  BOKS integer,
  DOPOLNILO integer,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  DOPOLNILOOPIS varchar(30),
  BOKSOPIS varchar(30))
as
begin
  for select P.POZICIJA, P.NIANSA, P.OPIS, P.BOKS, P.DOPOLNILO, P.VNESEL, P.DTSTAMP, D.OPIS, B.OPIS
      from POZICIJE P
      left join DOPOLNILA D on D.DOPOLNILO = P.DOPOLNILO
      left join BOKSI B on B.BOKS = P.BOKS
      where P.NIANSA = :NIANSA_IN
      order by P.OPIS, P.POZICIJA
      into :POZICIJA, :NIANSA, :OPIS, :BOKS, :DOPOLNILO, :VNESEL, :DTSTAMP, :DOPOLNILOOPIS, :BOKSOPIS do
    suspend;
end
^
-- The years in which some colour name matching brand, code (by its beginning) and model was valid,
-- ascending.
create or alter procedure SELECTLETO (ZNAMKA_IN integer, BAR_KODA_IN varchar(200), MODEL_IN integer)
returns (LETO integer)
as
declare variable FIRST_YEAR integer;
declare variable LAST_YEAR integer;
declare variable YEARS varchar(300) = '';
declare variable LOWEST integer = 1900;
begin
  ZNAMKA_IN = coalesce(ZNAMKA_IN, 0);
  MODEL_IN = coalesce(MODEL_IN, 0);
  BAR_KODA_IN = upper(trim(coalesce(BAR_KODA_IN, '')));
  -- One character per year from 1900 on: "1" where a matching name was valid.
  YEARS = rpad('', 300, '0');
  for execute statement ('select distinct BI.VELJA_OD, BI.VELJA_DO'
                         || SYS_SELECTION_A_SQL(:ZNAMKA_IN, :BAR_KODA_IN, '', 0, 0, :MODEL_IN, 0, '', '')
                         || ' and BI.VELJA_OD > 0')
      (I1 := :ZNAMKA_IN, I2 := 0, I3 := 0, I4 := :MODEL_IN, I5 := 0, T1 := :BAR_KODA_IN, T2 := '', T3 := '', T4 := '',
       T5 := '')
      into :FIRST_YEAR, :LAST_YEAR do
  begin
    FIRST_YEAR = maxvalue(FIRST_YEAR, LOWEST);
    LAST_YEAR = minvalue(coalesce(nullif(LAST_YEAR, 0), extract(year from current_date)), LOWEST + 299);
    if (LAST_YEAR >= FIRST_YEAR) then
      YEARS = overlay(YEARS placing rpad('', LAST_YEAR - FIRST_YEAR + 1, '1') from FIRST_YEAR - LOWEST + 1);
  end
  LETO = LOWEST;
  while (LETO < LOWEST + 300) do
  begin
    if (substring(YEARS from LETO - LOWEST + 1 for 1) = '1') then
      suspend;
    LETO = LETO + 1;
  end
end
^
-- The countries (their names) to offer for a brand: those of its colour names, or all for brand 0.
create or alter procedure LODRZAVE (ZNAMKA_IN integer)
returns (SLIST varchar(50))
as
begin
  if (coalesce(ZNAMKA_IN, 0) = 0) then
    for select IME from DRZAVE order by IME into :SLIST do
      suspend;
  else
    for select distinct D.IME
        from BARVE B
        join BARVE_IMENA BI on BI.BARVA = B.BARVA
        join DRZAVE D on D.DRZAVA = BI.DRZAVA
        where B.ZNAMKA = :ZNAMKA_IN
        into :SLIST do
      suspend;
end
^
-- Colour names whose code and name contain the given parts (without regard to case), within a brand
-- when one is given, in the order of the colour search (brand, country, code, name). When the rarer
-- part's entry in TRIGRAMI has fewer than a few thousand rows, those rows are checked and sorted (only
-- their keys: a row is read whole when the reader takes it); otherwise matches are common, and each
-- brand's names are walked in their kept order, so the reader has its first page long before the whole
-- brand is read.
create or alter procedure LOCATE_COLOR (BAR_KODA_IN varchar(200), BAR_IME_IN varchar(200), ZNAMKA_IN integer)
returns (
  BARVA integer,
  BAR_KODA varchar(50),
  BARVA_IME integer,
  BAR_IME varchar(100),
  ZNA_IME varchar(100),
  ZNAMKA integer,
  VELJA_OD integer,
  VELJA_DO integer)
as
declare variable FEW integer = 4000;
declare variable CODE_GRAM varchar(3) = '';
declare variable CODE_FOUND integer;
declare variable NAME_GRAM varchar(3) = '';
declare variable NAME_FOUND integer;
declare variable BY_CODE boolean;
declare variable READ_CODES boolean;
declare variable WALKED integer;
begin
  ZNAMKA_IN = coalesce(ZNAMKA_IN, 0);
  BAR_KODA_IN = upper(trim(coalesce(BAR_KODA_IN, '')));
  BAR_IME_IN = upper(trim(coalesce(BAR_IME_IN, '')));
  CODE_FOUND = FEW;
  NAME_FOUND = FEW;
  if (BAR_KODA_IN <> '') then
    select GRAM, FOUND from SYS_RAREST_GRAM(2, :BAR_KODA_IN, :FEW) into :CODE_GRAM, :CODE_FOUND;
  if (BAR_IME_IN <> '') then
    select GRAM, FOUND from SYS_RAREST_GRAM(1, :BAR_IME_IN, :FEW) into :NAME_GRAM, :NAME_FOUND;
  if (CODE_FOUND < FEW or NAME_FOUND < FEW) then
  begin
    BY_CODE = CODE_FOUND <= NAME_FOUND;
    -- Every row of a code part's entry contains the part when it is no longer than the entry (three
    -- characters): then the codes need no reading, and the brand is the name's kept one.
    READ_CODES = BAR_KODA_IN <> '' and not (BY_CODE and char_length(BAR_KODA_IN) <= 3);
    for execute statement ('select BI.BARVA_IME from'
                           || ' (select distinct T.KLJUC from TRIGRAMI T where T.PODROCJE = :a'
                           || ' and T.TRIGRAM starting with cast(:g as varchar(3))) G'
                           || iif(BY_CODE, ' join BARVE_IMENA BI on BI.BARVA = G.KLJUC',
                                  ' join BARVE_IMENA BI on BI.BARVA_IME = G.KLJUC')
                           || iif(READ_CODES, ' join BARVE B on B.BARVA = BI.BARVA', '')
                           || ' where BI.BAR_IME containing cast(:n as varchar(200))'
                           -- (each named parameter must appear in the statement, needed or not)
                           || iif(READ_CODES, ' and B.BAR_KODA containing cast(:k as varchar(200))',
                                  ' and cast(:k as varchar(200)) is not null')
                           || iif(ZNAMKA_IN <> 0, ' and BI.ORDER_ZNAMKA = :z', ' and :z = 0')
                           || ' order by BI.ORDER_KEY')
        (a := iif(BY_CODE, 2, 1), g := iif(BY_CODE, CODE_GRAM, NAME_GRAM), n := BAR_IME_IN, k := BAR_KODA_IN,
         z := ZNAMKA_IN)
        into :BARVA_IME do
      -- A loop, not a singleton: a name deleted since the sort (read committed) is left out, not repeated.
      for select B.BARVA, B.BAR_KODA, BI.BAR_IME, Z.ZNA_IME, Z.ZNAMKA, BI.VELJA_OD, BI.VELJA_DO
          from BARVE_IMENA BI join BARVE B on B.BARVA = BI.BARVA join ZNAMKE Z on Z.ZNAMKA = B.ZNAMKA
          where BI.BARVA_IME = :BARVA_IME
          into :BARVA, :BAR_KODA, :BAR_IME, :ZNA_IME, :ZNAMKA, :VELJA_OD, :VELJA_DO do
        suspend;
    exit;
  end
  for select ZNAMKA from ZNAMKE where :ZNAMKA_IN in (0, ZNAMKA) order by ZNA_IME, ZNAMKA into :WALKED do
    for execute statement ('select B.BARVA, B.BAR_KODA, BI.BARVA_IME, BI.BAR_IME, Z.ZNA_IME, Z.ZNAMKA, BI.VELJA_OD,'
                           || ' BI.VELJA_DO from BARVE_IMENA BI join BARVE B on B.BARVA = BI.BARVA'
                           || ' join ZNAMKE Z on Z.ZNAMKA = B.ZNAMKA'
                           || ' where B.BAR_KODA containing cast(:k as varchar(200))'
                           || ' and BI.BAR_IME containing cast(:n as varchar(200))'
                           || ' and BI.ORDER_ZNAMKA = :z order by BI.ORDER_ZNAMKA, BI.ORDER_KEY')
        (k := BAR_KODA_IN, n := BAR_IME_IN, z := WALKED)
        into :BARVA, :BAR_KODA, :BARVA_IME, :BAR_IME, :ZNA_IME, :ZNAMKA, :VELJA_OD, :VELJA_DO do
      suspend;
end
^
-- A formula's summary. VOC (g/l) and price (per litre) are those of one litre of the mixed paint: the
-- mixes' values weighted by their volumes, quantity / density. Lines of a mix without density count
-- for nothing.
create or alter procedure RECEPT_DATA (RECEPT_IN integer)
returns (
  RAZLICICA integer,
  AKTUALNOST timestamp,
  ODDO varchar(30),
  VOC double precision,
  CENA double precision)
as
declare variable LITRES double precision;
begin
  select R.RAZLICICA, R.AKTUALNOST,
         iif(coalesce(trim(R.BAZA_OD), '') = '' and coalesce(trim(R.BAZA_DO), '') = '', '',
             coalesce(trim(R.BAZA_OD), '') || ' - ' || coalesce(trim(R.BAZA_DO), ''))
    from RECEPTI R where R.RECEPT = :RECEPT_IN
    into :RAZLICICA, :AKTUALNOST, :ODDO;
  select sum(MR.KOLICINA / M.GOSTOTA),
         sum(MR.KOLICINA / M.GOSTOTA * coalesce(M.VOC, 0)),
         sum(MR.KOLICINA / M.GOSTOTA * coalesce(M.CENA, 0))
    from MIX_REC MR join MIXI M on M.MIX = MR.MIX
    where MR.RECEPT = :RECEPT_IN and M.GOSTOTA > 0
    into :LITRES, :VOC, :CENA;
  VOC = iif(coalesce(LITRES, 0) > 0, VOC / LITRES, 0);
  CENA = iif(coalesce(LITRES, 0) > 0, CENA / LITRES, 0);
  suspend;
end
^
-- Writes a mix group: with a name, inserts it or renames the group OLDNAZIV to it, and sets its price;
-- with an empty name, deletes the group OLDNAZIV.
create or alter procedure MIX_SKUPINE_IU (NAZIV varchar(50), OLDNAZIV varchar(50), CENA double precision)
as
begin
  if (coalesce(trim(NAZIV), '') = '') then
    delete from MIX_SKUPINE where NAZIV = :OLDNAZIV;
  else if (coalesce(trim(OLDNAZIV), '') <> '' and exists(select 1 from MIX_SKUPINE where NAZIV = :OLDNAZIV)) then
    update MIX_SKUPINE set NAZIV = :NAZIV, CENA = :CENA where NAZIV = :OLDNAZIV;
  else
    update or insert into MIX_SKUPINE (NAZIV, CENA) values (:NAZIV, :CENA) matching (NAZIV);
end
^
