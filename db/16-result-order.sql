-- The colour search lists names by the brand's name, the country's name, the code and the name. Those
-- live in ZNAMKE, DRZAVE, BARVE and BARVE_IMENA, so no index gives that order, and every search sorted
-- its matches by four lookups per row. Each name therefore keeps that order as one key, and its colour's
-- brand beside it: the index below walks a brand's names in result order, and other searches sort by
-- one column. The key is the parts' UTF-8 bytes joined by byte 1 (below every character a text holds,
-- so a shorter part sorts first, as blank padding did), cut at 200 bytes: brand, country and code are
-- short, so the cut falls late in the name. Bytes rather than text: sorting a few thousand
-- names by a 300-character UTF-8 key took twice as long.
create index BARVE_IMENA_ORDER on BARVE_IMENA (ORDER_ZNAMKA, ORDER_KEY);
^
create trigger BARVE_IMENA_ORDER for BARVE_IMENA active before insert or update position 2 as
declare variable PART_END char(1);
begin
  PART_END = ascii_char(1);
  select B.ZNAMKA,
         left(cast(trim(trailing from Z.ZNA_IME) || :PART_END
                   || coalesce((select trim(trailing from D.IME) from DRZAVE D where D.DRZAVA = new.DRZAVA), '')
                   || :PART_END || trim(trailing from B.BAR_KODA) || :PART_END || trim(trailing from new.BAR_IME)
                   as varchar(1212) character set octets), 200)
    from BARVE B join ZNAMKE Z on Z.ZNAMKA = B.ZNAMKA where B.BARVA = new.BARVA
    into new.ORDER_ZNAMKA, new.ORDER_KEY;
end
^
-- A colour's new brand or code, a brand's new name and a country's new name move the names in the order.
create trigger BARVE_ORDER for BARVE active after update position 2 as
begin
  if (new.ZNAMKA is distinct from old.ZNAMKA or new.BAR_KODA is distinct from old.BAR_KODA) then
    update BARVE_IMENA set ORDER_KEY = null where BARVA = new.BARVA;
end
^
create trigger ZNAMKE_ORDER for ZNAMKE active after update position 2 as
declare variable COLOUR integer;
begin
  if (new.ZNA_IME is distinct from old.ZNA_IME) then
    for select BARVA from BARVE where ZNAMKA = new.ZNAMKA into :COLOUR do
      update BARVE_IMENA set ORDER_KEY = null where BARVA = :COLOUR;
end
^
create trigger DRZAVE_ORDER for DRZAVE active after update position 2 as
begin
  if (new.IME is distinct from old.IME) then
    update BARVE_IMENA set ORDER_KEY = null where DRZAVA = new.DRZAVA;
end
^
