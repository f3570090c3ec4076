-- Runs last: the bookkeeping triggers of every table and the rights of the two database roles.
execute procedure SYS_MAKE_TRIGGERS;
^
-- The rights of the two database roles, so that the database itself keeps a login to what its role
-- may do. BOSS (administrators) reads and writes everything; CRW (operators at the mixing counter)
-- reads everything and writes only its settings, the stock movements and the stock of a mix.
-- Neither role reads UPORABNIKI, where the password hashes are: the login data and the password
-- check go through procedures that have the right themselves.
execute block as
declare variable PRIVILEGE varchar(100);
declare variable OBJECT_NAME varchar(63);
begin
  for select trim(RDB$RELATION_NAME) from RDB$RELATIONS
      where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$RELATION_NAME <> 'UPORABNIKI'
      into :OBJECT_NAME do
  begin
    execute statement 'grant all on ' || OBJECT_NAME || ' to role BOSS';
    execute statement 'grant select on ' || OBJECT_NAME || ' to role CRW';
  end
  for select 'execute on procedure ' || trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0
      union all
      select 'execute on function ' || trim(RDB$FUNCTION_NAME) from RDB$FUNCTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0
      union all
      select 'usage on generator ' || trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0
      into :PRIVILEGE do
  begin
    execute statement 'grant ' || PRIVILEGE || ' to role BOSS';
    execute statement 'grant ' || PRIVILEGE || ' to role CRW';
  end
end
^
grant insert, update, delete on PARAMS to role CRW;
^
grant insert, update, delete on ZALOGA_GIBANJE to role CRW;
^
grant update (ZALOGA, MINZALOGA) on MIXI to role CRW;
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
