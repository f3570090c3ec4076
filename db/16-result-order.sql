-- The colour search lists names by the brand's name, the country's name, the code and the name. Those
-- live in ZNAMKE, DRZAVE, BARVE and BARVE_IMENA, so no index gives that order, and every search sorted
-- its matches by four lookups per row. Each name therefore keeps that order as one text, the parts
-- padded to their widths so that the text sorts as they do, and its colour's brand beside it: the index
-- below walks a brand's names in result order, and other searches sort by one column.
create index BARVE_IMENA_ORDER on BARVE_IMENA (ORDER_ZNAMKA, ORDER_KEY);
^
create trigger BARVE_IMENA_ORDER for BARVE_IMENA active before insert or update position 2 as
begin
  select B.ZNAMKA,
         rpad(Z.ZNA_IME, 100) || rpad(coalesce((select D.IME from DRZAVE D where D.DRZAVA = new.DRZAVA), ''), 50)
           || rpad(B.BAR_KODA, 50) || new.BAR_IME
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
