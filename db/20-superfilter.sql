-- The super filter: the workstation's choice of countries, vehicle types, qualities and boxes, copied
-- into the parameter store (sections SfDrzave, SfTipi_Vozil, SfKvalitete, SfBoksi; a key holds a
-- boolean, true = admitted; a key that is missing admits its entry).

-- Whether a stored boolean reads as false: an integer (decimal, or hexadecimal after "0x") equal to 0.
-- Anything else reads as true or as the default, and both admit.
create or alter function SYS_PARAM_IS_FALSE (VALUE_ varchar(1000))
returns smallint
as
begin
  VALUE_ = trim(coalesce(VALUE_, ''));
  return iif(VALUE_ similar to '[-+]?0+' or VALUE_ similar to '0[xX]0+', 1, 0);
end
^
-- The entries the super filter leaves out, for the search that runs now: one row per excluded key
-- (section 1 countries, 2 vehicle types, 3 qualities, 4 boxes; keys upper-cased), looked up by index
-- however many there are. Temporary and per connection, so workstations never meet here.
create global temporary table SUPERFILTER_EXCLUDED (
  SECTION_NO smallint not null,
  KLJUC varchar(100) not null,
  constraint PK_SUPERFILTER_EXCLUDED primary key (SECTION_NO, KLJUC)
) on commit delete rows;
^
-- Reads the four sections into SUPERFILTER_EXCLUDED and tells which of them exclude anything.
create or alter procedure SYS_SUPERFILTER
returns (
  EXCL_DRZAVE smallint,
  EXCL_TIPI smallint,
  EXCL_KVALITETE smallint,
  EXCL_BOKSI smallint)
as
declare variable SECTION_NO integer = 1;
declare variable KEYNAME varchar(100);
declare variable KEYVALUE varchar(1000);
begin
  delete from SUPERFILTER_EXCLUDED;
  while (SECTION_NO <= 4) do
  begin
    for select upper(trim(KEYNAME)), KEYVALUE
        from SYS_PARAMS_SECTION(decode(:SECTION_NO, 1, 'SfDrzave', 2, 'SfTipi_Vozil', 3, 'SfKvalitete', 'SfBoksi'))
        into :KEYNAME, :KEYVALUE do
      if (SYS_PARAM_IS_FALSE(KEYVALUE) = 1) then
        update or insert into SUPERFILTER_EXCLUDED (SECTION_NO, KLJUC) values (:SECTION_NO, :KEYNAME)
          matching (SECTION_NO, KLJUC);
    SECTION_NO = SECTION_NO + 1;
  end
  EXCL_DRZAVE = iif(exists(select 1 from SUPERFILTER_EXCLUDED where SECTION_NO = 1), 1, 0);
  EXCL_TIPI = iif(exists(select 1 from SUPERFILTER_EXCLUDED where SECTION_NO = 2), 1, 0);
  EXCL_KVALITETE = iif(exists(select 1 from SUPERFILTER_EXCLUDED where SECTION_NO = 3), 1, 0);
  EXCL_BOKSI = iif(exists(select 1 from SUPERFILTER_EXCLUDED where SECTION_NO = 4), 1, 0);
  suspend;
end
^
-- Whether the last SYS_SUPERFILTER left out a key of a section.
create or alter function SYS_EXCLUDED (SECTION_NO smallint, KEY_ varchar(100))
returns smallint
as
begin
  return iif(exists(select 1 from SUPERFILTER_EXCLUDED E
                    where E.SECTION_NO = :SECTION_NO and E.KLJUC = upper(trim(:KEY_))), 1, 0);
end
^
-- A formula shows when its quality is admitted and its shade either has no positions or has one in
-- an admitted box.
create or alter function SYS_FORMULA_ADMITTED (NIANSA integer, KVALITETA integer,
  EXCL_KVALITETE smallint, EXCL_BOKSI smallint)
returns smallint
as
begin
  if (EXCL_KVALITETE = 1 and SYS_EXCLUDED(3, KVALITETA) = 1) then
    return 0;
  if (EXCL_BOKSI = 0 or not exists(select 1 from POZICIJE P where P.NIANSA = :NIANSA)) then
    return 1;
  return iif(exists(select 1 from POZICIJE P where P.NIANSA = :NIANSA and SYS_EXCLUDED(4, P.BOKS) = 0), 1, 0);
end
^
-- A colour name shows when its country and vehicle type are admitted and it either has no formula or
-- has one that shows.
create or alter function SYS_COLOR_ADMITTED (BARVA_IME integer, DRZAVA varchar(3), TIP_ZNAMKE integer,
  EXCL_DRZAVE smallint, EXCL_TIPI smallint, EXCL_KVALITETE smallint, EXCL_BOKSI smallint)
returns smallint
as
begin
  if ((EXCL_DRZAVE = 1 and SYS_EXCLUDED(1, DRZAVA) = 1) or (EXCL_TIPI = 1 and SYS_EXCLUDED(2, TIP_ZNAMKE) = 1)) then
    return 0;
  if ((EXCL_KVALITETE = 0 and EXCL_BOKSI = 0)
      or not exists(select 1 from VARIANTE V join RECEPTI R on R.NIANSA = V.NIANSA where V.BARVA_IME = :BARVA_IME)) then
    return 1;
  return iif(exists(select 1 from VARIANTE V join RECEPTI R on R.NIANSA = V.NIANSA
                    where V.BARVA_IME = :BARVA_IME
                      and SYS_FORMULA_ADMITTED(R.NIANSA, R.KVALITETA, :EXCL_KVALITETE, :EXCL_BOKSI) = 1), 1, 0);
end
^
