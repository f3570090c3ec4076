-- Runs last: the bookkeeping triggers of every table and the rights of the two database roles.
execute procedure SYS_MAKE_TRIGGERS;
^
-- The rights of the two database roles, so that the database itself keeps a login to what its role
-- may do. BOSS (administrators) reads and writes everything; CRW (operators at the mixing counter)
-- reads everything and writes only the stock movements and the stock of a mix, and its own settings
-- through SYSPARAMWRITE. Generators move through the key triggers (SYS_MAKE_TRIGGERS grants them
-- theirs); only BOSS takes a key ahead of an insert, for a formula and its lines.
-- Neither role reads UPORABNIKI, where the password hashes are: the login data and the password
-- check go through procedures that have the right themselves.
execute block as
declare variable PRIVILEGE varchar(100);
declare variable OBJECT_NAME varchar(63);
declare variable BOSS_ONLY smallint;
begin
  for select trim(RDB$RELATION_NAME) from RDB$RELATIONS
      where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$RELATION_NAME <> 'UPORABNIKI'
      into :OBJECT_NAME do
  begin
    execute statement 'grant all on ' || OBJECT_NAME || ' to role BOSS';
    execute statement 'grant select on ' || OBJECT_NAME || ' to role CRW';
  end
  for select 'execute on procedure ' || trim(RDB$PROCEDURE_NAME), 0 from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0
      union all
      select 'execute on function ' || trim(RDB$FUNCTION_NAME), 0 from RDB$FUNCTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0
      union all
      select 'usage on generator ' || trim(RDB$GENERATOR_NAME), 1 from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0
      into :PRIVILEGE, :BOSS_ONLY do
  begin
    execute statement 'grant ' || PRIVILEGE || ' to role BOSS';
    if (BOSS_ONLY = 0) then
      execute statement 'grant ' || PRIVILEGE || ' to role CRW';
  end
end
^
grant select, insert, update on PARAMS to procedure SYSPARAMWRITE;
^
grant usage on exception SYS_PARAM_REFUSED to procedure SYSPARAMWRITE;
^
grant insert, update, delete on ZALOGA_GIBANJE to role CRW;
^
grant update (ZALOGA, MINZALOGA) on MIXI to role CRW;
^
-- Every search reads the super filter into this per-connection table first.
grant insert, update, delete on SUPERFILTER_EXCLUDED to procedure SYS_SUPERFILTER;
^
-- Start-up reads the login data before it knows the user's role.
grant execute on procedure SYSLOGINDATA to public;
^
grant select on UPORABNIKI to procedure SYSLOGINDATA;
^
grant select on UPORABNIKI to procedure SYS_PASSWORD_SETTINGS;
^
grant select, update on UPORABNIKI to procedure SYS_PASSWORD_CHECK;
^
-- The version of the structure these scripts build; update scripts raise it.
insert into SYSVERSION (DB_MAJOR, DB_MINOR) values (5, 13);
^
insert into ZETON (KLJUC, OPIS) values ('VERZIJA', '');
^
-- Shades whose basic colour is not chosen yet point to this row; lists of basic colours leave it out.
insert into BARVE_OSNOVNE (BARVA_OSNOVNA, OPIS, METALIC) values (0, '-', 0);
^
