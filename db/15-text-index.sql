-- Searching for a text anywhere in colour names and codes must not read the whole colour tables: every
-- three consecutive characters (trigram) of each name and code, upper-cased, are kept here with the
-- row's key, and a search starts from the rarest trigram of its text. The last two and the last
-- character are kept too, so that every run of one or two characters begins some kept entry and a
-- text that short is found by the entries that start with it.
create table TRIGRAMI (
  PODROCJE smallint not null, -- 1: BARVE_IMENA.BAR_IME, 2: BARVE.BAR_KODA
  TRIGRAM varchar(3) not null,
  KLJUC integer not null,
  constraint PK_TRIGRAMI primary key (PODROCJE, TRIGRAM, KLJUC)
);
^
create index TRIGRAMI_KLJUC on TRIGRAMI (KLJUC);
^
-- How many rows each entry had when last counted (SYS_COUNT_TRIGRAMS, run after loading data): counting
-- an entry's rows at search time can stop early only at a cap, and when every trigram of a text is above
-- it the search cannot tell the rarest. Only speed depends on these numbers being current.
create table TRIGRAMI_POGOSTOST (
  PODROCJE smallint not null,
  TRIGRAM varchar(3) not null,
  VRSTIC integer not null,
  constraint PK_TRIGRAMI_POGOSTOST primary key (PODROCJE, TRIGRAM)
);
^
create or alter procedure SYS_COUNT_TRIGRAMS
as
begin
  delete from TRIGRAMI_POGOSTOST;
  insert into TRIGRAMI_POGOSTOST (PODROCJE, TRIGRAM, VRSTIC)
    select PODROCJE, TRIGRAM, count(*) from TRIGRAMI group by PODROCJE, TRIGRAM;
end
^
create or alter procedure SYS_SET_TRIGRAMS (PODROCJE smallint, KLJUC integer, TEXT_ varchar(200))
as
declare variable AT_ integer = 1;
begin
  delete from TRIGRAMI where KLJUC = :KLJUC and PODROCJE = :PODROCJE;
  TEXT_ = upper(coalesce(TEXT_, ''));
  -- Trailing blanks do not count in comparisons (an entry of blanks equals ''), so entries are kept
  -- without them.
  while (AT_ <= char_length(TEXT_)) do
  begin
    if (substring(TEXT_ from AT_ for 3) <> '') then
      update or insert into TRIGRAMI (PODROCJE, TRIGRAM, KLJUC)
        values (:PODROCJE, trim(trailing from substring(:TEXT_ from :AT_ for 3)), :KLJUC)
        matching (PODROCJE, TRIGRAM, KLJUC);
    AT_ = AT_ + 1;
  end
end
^
create trigger BARVE_IMENA_TRIGRAMI for BARVE_IMENA active after insert or update or delete position 20 as
begin
  if (deleting or (updating and new.BARVA_IME <> old.BARVA_IME)) then
    delete from TRIGRAMI where KLJUC = old.BARVA_IME and PODROCJE = 1;
  if (inserting or (updating and (new.BAR_IME is distinct from old.BAR_IME or new.BARVA_IME <> old.BARVA_IME))) then
    execute procedure SYS_SET_TRIGRAMS(1, new.BARVA_IME, new.BAR_IME);
end
^
create trigger BARVE_TRIGRAMI for BARVE active after insert or update or delete position 20 as
begin
  if (deleting or (updating and new.BARVA <> old.BARVA)) then
    delete from TRIGRAMI where KLJUC = old.BARVA and PODROCJE = 2;
  if (inserting or (updating and (new.BAR_KODA is distinct from old.BAR_KODA or new.BARVA <> old.BARVA))) then
    execute procedure SYS_SET_TRIGRAMS(2, new.BARVA, new.BAR_KODA);
end
^
-- How many rows have the entry GRAM of a code (PODROCJE 2) or name (1), or start with it when PREFIX:
-- as last counted, otherwise counted now up to LIMIT_.
create or alter function SYS_GRAM_ROWS (PODROCJE smallint, GRAM varchar(3), PREFIX boolean, LIMIT_ integer)
returns integer
as
declare variable COUNTED integer;
begin
  if (PREFIX) then
    select sum(VRSTIC) from TRIGRAMI_POGOSTOST P where P.PODROCJE = :PODROCJE and P.TRIGRAM starting with :GRAM
      into :COUNTED;
  else
    select VRSTIC from TRIGRAMI_POGOSTOST P where P.PODROCJE = :PODROCJE and P.TRIGRAM = :GRAM into :COUNTED;
  if (COUNTED is not null) then
    return COUNTED;
  if (PREFIX) then
    select count(*) from (select first (:LIMIT_) 1 as HIT from TRIGRAMI T
                          where T.PODROCJE = :PODROCJE and T.TRIGRAM starting with :GRAM) into :COUNTED;
  else
    select count(*) from (select first (:LIMIT_) 1 as HIT from TRIGRAMI T
                          where T.PODROCJE = :PODROCJE and T.TRIGRAM = :GRAM) into :COUNTED;
  return COUNTED;
end
^
-- The entry of a part of a code (PODROCJE 2) or name (1) that the fewest rows have, and how many have
-- it, up to LIMIT_ (SYS_GRAM_ROWS): the part itself when shorter than three characters (found by the
-- entries that start with it), otherwise its rarest trigram, kept as the entries are, without trailing
-- blanks. GRAM is empty when the part has no such entry.
create or alter procedure SYS_RAREST_GRAM (PODROCJE smallint, PART varchar(200), LIMIT_ integer)
returns (GRAM varchar(3), FOUND integer)
as
declare variable AT_ integer = 1;
declare variable TRIGRAM varchar(3);
declare variable COUNTED integer;
begin
  PART = upper(coalesce(PART, ''));
  GRAM = '';
  FOUND = null;
  if (char_length(PART) < 3) then
  begin
    if (PART <> '') then
    begin
      GRAM = PART;
      FOUND = SYS_GRAM_ROWS(:PODROCJE, :PART, true, :LIMIT_);
    end
  end
  else
    while (AT_ <= char_length(PART) - 2 and coalesce(FOUND, 1) > 0) do
    begin
      TRIGRAM = trim(trailing from substring(PART from AT_ for 3));
      if (TRIGRAM <> '') then
      begin
        COUNTED = SYS_GRAM_ROWS(:PODROCJE, :TRIGRAM, false, :LIMIT_);
        if (FOUND is null or COUNTED < FOUND) then
        begin
          GRAM = TRIGRAM;
          FOUND = COUNTED;
        end
      end
      AT_ = AT_ + 1;
    end
  FOUND = minvalue(coalesce(FOUND, LIMIT_), LIMIT_);
  suspend;
end
^
-- The trigram of a search text (its parts between "*") that the fewest rows have, counted up to a
-- thousand; empty when no part has three characters.
create or alter function SYS_RAREST_TRIGRAM (PODROCJE smallint, VALUE_ varchar(200))
returns varchar(3)
as
declare variable REST varchar(201);
declare variable PART varchar(200);
declare variable STAR integer;
declare variable GRAM varchar(3);
declare variable FOUND integer;
declare variable BEST varchar(3) = '';
declare variable BEST_FOUND integer = 2147483647;
begin
  REST = upper(coalesce(VALUE_, '')) || '*';
  while (REST <> '') do
  begin
    STAR = position('*', REST);
    PART = substring(REST from 1 for STAR - 1);
    REST = substring(REST from STAR + 1);
    if (char_length(PART) >= 3) then
    begin
      select GRAM, FOUND from SYS_RAREST_GRAM(:PODROCJE, :PART, 1000) into :GRAM, :FOUND;
      if (GRAM <> '' and FOUND < BEST_FOUND) then
      begin
        BEST = GRAM;
        BEST_FOUND = FOUND;
      end
    end
  end
  return BEST;
end
^
