-- The colour search lists a brand's names by the country's name, the code and the name. The country's
-- name lives in DRZAVE and the code in BARVE, so no index gives that order and a brand's first page
-- would sort all its names. Each name therefore keeps its brand and that order as one text, which the
-- index below walks: the fields padded to their widths, so that the text sorts as the three do.
create index BARVE_IMENA_ORDER on BARVE_IMENA (ORDER_ZNAMKA, ORDER_KEY);
^
create trigger BARVE_IMENA_ORDER for BARVE_IMENA active before insert or update position 2 as
begin
  select B.ZNAMKA,
         rpad(coalesce((select D.IME from DRZAVE D where D.DRZAVA = new.DRZAVA), ''), 50)
           || rpad(B.BAR_KODA, 50) || new.BAR_IME
    from BARVE B where B.BARVA = new.BARVA
    into new.ORDER_ZNAMKA, new.ORDER_KEY;
end
^
-- A colour's new brand or code, and a country's new name, move the names in the order.
create trigger BARVE_ORDER for BARVE active after update position 2 as
begin
  if (new.ZNAMKA is distinct from old.ZNAMKA or new.BAR_KODA is distinct from old.BAR_KODA) then
    update BARVE_IMENA set ORDER_KEY = null where BARVA = new.BARVA;
end
^
create trigger DRZAVE_ORDER for DRZAVE active after update position 2 as
begin
  if (new.IME is distinct from old.IME) then
    update BARVE_IMENA set ORDER_KEY = null where DRZAVA = new.DRZAVA;
end
^
