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
-- The entry of a part of a code (PODROCJE 2) or name (1) that the fewest rows have, and how many
-- have it, counted up to LIMIT_: the part itself when shorter than three characters (found by the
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
  FOUND = LIMIT_;
  if (char_length(PART) < 3) then
  begin
    if (PART <> '') then
    begin
      GRAM = PART;
      select count(*) from (select first (:LIMIT_) 1 as HIT from TRIGRAMI T
                            where T.PODROCJE = :PODROCJE and T.TRIGRAM starting with :PART) into :FOUND;
    end
    suspend;
    exit;
  end
  while (AT_ <= char_length(PART) - 2 and FOUND > 0) do
  begin
    TRIGRAM = trim(trailing from substring(PART from AT_ for 3));
    if (TRIGRAM <> '') then
    begin
      select count(*) from (select first (:LIMIT_) 1 as HIT from TRIGRAMI T
                            where T.PODROCJE = :PODROCJE and T.TRIGRAM = :TRIGRAM) into :COUNTED;
      if (GRAM = '' or COUNTED < FOUND) then
      begin
        GRAM = TRIGRAM;
        FOUND = COUNTED;
      end
    end
    AT_ = AT_ + 1;
  end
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
