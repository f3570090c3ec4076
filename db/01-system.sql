-- Users, roles and rights, the structure version, the parameter store and the record of applied
-- update scripts. Commands are separated by a line holding a single "^".

create table UPORABNIKI (
  UPORABNIK varchar(31) not null,
  IME varchar(50),
  SKUPINA varchar(31),
  GESLO varchar(100),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_UPORABNIKI primary key (UPORABNIK)
);
^
-- Login names are matched without regard to case, so two of them must not differ only in case.
create unique index UPORABNIKI_UPPER on UPORABNIKI computed by (upper(UPORABNIK));
^
create table SYSMODULI (
  SYSMODUL integer not null,
  MODUL varchar(50) not null,
  OPIS varchar(100),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_SYSMODULI primary key (SYSMODUL)
);
^
create generator GEN_SYSMODULI_ID;
^
create table SYSVLOGE (
  SYSVLOGA integer not null,
  VLOGA varchar(31) not null,
  OPIS varchar(100),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_SYSVLOGE primary key (SYSVLOGA)
);
^
create generator GEN_SYSVLOGE_ID;
^
create table SYSPRAVICE (
  SYSPRAVICA integer not null,
  SYSVLOGA integer not null,
  SYSMODUL integer not null,
  NIVO smallint default 0 not null,
  VLOGA varchar(31),
  MODUL varchar(50),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_SYSPRAVICE primary key (SYSPRAVICA),
  constraint FK_SYSPRAVICE_VLOGA foreign key (SYSVLOGA) references SYSVLOGE (SYSVLOGA) on delete cascade,
  constraint FK_SYSPRAVICE_MODUL foreign key (SYSMODUL) references SYSMODULI (SYSMODUL) on delete cascade
);
^
create generator GEN_SYSPRAVICE_ID;
^
create table UPVLOGE (
  UPVLOGA integer not null,
  UPORABNIK varchar(31) not null,
  SYSVLOGA integer not null,
  VLOGA varchar(31),
  OPOMBE varchar(100),
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_UPVLOGE primary key (UPVLOGA),
  constraint FK_UPVLOGE_UPORABNIK foreign key (UPORABNIK) references UPORABNIKI (UPORABNIK)
    on update cascade on delete cascade,
  constraint FK_UPVLOGE_VLOGA foreign key (SYSVLOGA) references SYSVLOGE (SYSVLOGA) on delete cascade
);
^
create generator GEN_UPVLOGE_ID;
^
-- The rights query compares the user upper-cased.
create index UPVLOGE_UPPER on UPVLOGE computed by (upper(UPORABNIK));
^
-- The role and module names are copies kept for reading; the keys decide.
create trigger SYSPRAVICE_NAMES for SYSPRAVICE active before insert or update position 10 as
begin
  new.VLOGA = (select VLOGA from SYSVLOGE where SYSVLOGA = new.SYSVLOGA);
  new.MODUL = (select MODUL from SYSMODULI where SYSMODUL = new.SYSMODUL);
end
^
create trigger UPVLOGE_NAMES for UPVLOGE active before insert or update position 10 as
begin
  new.VLOGA = (select VLOGA from SYSVLOGE where SYSVLOGA = new.SYSVLOGA);
end
^
create table SYSVERSION (
  RECORD_ID integer not null,
  DB_MAJOR integer not null,
  DB_MINOR integer not null,
  DTSTAMP timestamp,
  constraint PK_SYSVERSION primary key (RECORD_ID)
);
^
create generator GEN_SYSVERSION_ID;
^
create table ZETON (
  KLJUC varchar(30) not null,
  OPIS varchar(100),
  constraint PK_ZETON primary key (KLJUC)
);
^
create table SYSUPDATES (
  RECORD_ID integer not null,
  UPDATE_ID integer not null,
  VNESEL varchar(10),
  DTSTAMP timestamp,
  constraint PK_SYSUPDATES primary key (RECORD_ID),
  constraint UQ_SYSUPDATES_UPDATE unique (UPDATE_ID)
);
^
create generator GEN_SYSUPDATES_ID;
^
-- The parameter store in its key-per-row layout. Everything that reads or writes it goes through
-- dynamic statements, so that a database may carry the section-per-row layout (SECTION, KEYS) instead.
create table PARAMS (
  RECORD_ID integer not null,
  SECTION varchar(100) not null,
  KEYNAME varchar(100) not null,
  KEYVALUE varchar(1000),
  constraint PK_PARAMS primary key (RECORD_ID)
);
^
create generator GEN_PARAMS_ID;
^
-- Keys are found without regard to case; two workstations writing the same new key at once must
-- not leave two rows.
create unique index PARAMS_KEY on PARAMS computed by (upper(SECTION) || '\' || upper(KEYNAME));
^
create role BOSS;
^
create role CRW;
^
-- Login data of a user: for an empty argument, of the connected user. Exactly one row; the columns
-- are null when the user is not registered.
create or alter procedure SYSLOGINDATA (LOGINUSER varchar(31))
returns (
  USRUPORABNIK varchar(31),
  USRIME varchar(50),
  USRSKUPINA varchar(31),
  USRLOGIN varchar(63),
  USRROLE varchar(63))
as
begin
  USRLOGIN = current_user;
  USRROLE = current_role;
  select first 1 UPORABNIK, IME, SKUPINA from UPORABNIKI
    where upper(UPORABNIK) = upper(coalesce(nullif(trim(:LOGINUSER), ''), current_user))
    into :USRUPORABNIK, :USRIME, :USRSKUPINA;
  suspend;
end
^
-- A user's password is kept as a salted hash that no role may read. The program hashes what the
-- operator typed under the stored hash's settings (these two procedures hand out no more than that)
-- and lets the database compare.
create or alter procedure SYS_PASSWORD_SETTINGS (LOGINUSER varchar(31))
returns (SETTINGS varchar(100))
as
declare variable STORED varchar(100);
begin
  select first 1 GESLO from UPORABNIKI where upper(UPORABNIK) = upper(:LOGINUSER) into :STORED;
  if (STORED starting with 'pbkdf2$') then
    SETTINGS = left(STORED, char_length(STORED) - position('$' in reverse(STORED)));
  suspend;
end
^
-- PROOF is the hash of the typed password, or the typed text itself while the stored value is still
-- clear text; such a value is replaced by REPLACEMENT (its hash) once it has matched.
create or alter procedure SYS_PASSWORD_CHECK (LOGINUSER varchar(31), PROOF varchar(100), REPLACEMENT varchar(100))
returns (MATCHES smallint)
as
declare variable USER_KEY varchar(31);
declare variable STORED varchar(100);
begin
  MATCHES = 0;
  select first 1 UPORABNIK, GESLO from UPORABNIKI where upper(UPORABNIK) = upper(:LOGINUSER)
    into :USER_KEY, :STORED;
  if (STORED is not null and STORED <> '' and STORED = PROOF) then
  begin
    MATCHES = 1;
    if (not STORED starting with 'pbkdf2$' and REPLACEMENT starting with 'pbkdf2$') then
      update UPORABNIKI set GESLO = :REPLACEMENT where UPORABNIK = :USER_KEY;
  end
  suspend;
end
^
-- The keys of one section of the parameter store, in whichever layout PARAMS has: the section is
-- matched without regard to case, and in the section-per-row layout every line "key=value" of the
-- section's text is one row.
create or alter procedure SYS_PARAMS_SECTION (SECTION varchar(100))
returns (KEYNAME varchar(100), KEYVALUE varchar(1000))
as
declare variable KEYS blob sub_type text;
declare variable LINE varchar(2000);
declare variable LINE_START integer;
declare variable LINE_END integer;
declare variable EQUALS integer;
begin
  if (exists(select 1 from RDB$RELATION_FIELDS
             where RDB$RELATION_NAME = 'PARAMS' and RDB$FIELD_NAME = 'RECORD_ID')) then
  begin
    for execute statement ('select KEYNAME, KEYVALUE from PARAMS where upper(SECTION) = upper(:s)')
        (s := :SECTION) into :KEYNAME, :KEYVALUE do
      suspend;
    exit;
  end
  for execute statement ('select KEYS from PARAMS where upper(SECTION) = upper(:s)')
      (s := :SECTION) into :KEYS do
  begin
    LINE_START = 1;
    while (LINE_START <= char_length(coalesce(KEYS, ''))) do
    begin
      LINE_END = position(ascii_char(13) || ascii_char(10), KEYS, LINE_START);
      if (LINE_END = 0) then
        LINE_END = char_length(KEYS) + 1;
      LINE = trim(substring(KEYS from LINE_START for LINE_END - LINE_START));
      EQUALS = position('=', LINE);
      if (EQUALS > 0) then
      begin
        KEYNAME = trim(substring(LINE from 1 for EQUALS - 1));
        KEYVALUE = substring(LINE from EQUALS + 1);
        suspend;
      end
      LINE_START = LINE_END + 2;
    end
  end
end
^
-- The sections an operator (role CRW) writes: the workstation's super filter. Everything else in the
-- store belongs to the shop (the coding flag, the company data on prints) and is the administrator's.
create or alter function SYS_PARAM_OPERATOR_SECTION (SECTION varchar(100))
returns smallint
as
begin
  return iif(upper(trim(SECTION)) in ('SFDRZAVE', 'SFTIPI_VOZIL', 'SFKVALITETE', 'SFBOKSI'), 1, 0);
end
^
create exception SYS_PARAM_REFUSED 'The operator''s role may not change this setting.'
^
-- Stores one value of the parameter store, creating the key and the section when missing, in
-- whichever layout PARAMS has. Values travel as parameters of the dynamic statements, never as text.
-- No role writes PARAMS itself: this procedure has the rights, and keeps the role CRW to its sections.
create or alter procedure SYSPARAMWRITE (SECTION varchar(100), KEYNAME varchar(100), NEWVALUE varchar(1000))
as
declare variable CRLF char(2);
declare variable RECORD_ID integer;
declare variable HAS_SECTION smallint = 0;
declare variable KEYS blob sub_type text;
declare variable NEW_LINE varchar(1200);
declare variable LINE varchar(2000);
declare variable LINE_START integer;
declare variable LINE_END integer;
declare variable EQUALS integer;
declare variable REPLACED smallint = 0;
begin
  if (current_role = 'CRW' and SYS_PARAM_OPERATOR_SECTION(SECTION) = 0) then
    exception SYS_PARAM_REFUSED 'The operator''s role may not change the setting ' || SECTION || '\' || KEYNAME || '.';
  if (exists(select 1 from RDB$RELATION_FIELDS
             where RDB$RELATION_NAME = 'PARAMS' and RDB$FIELD_NAME = 'RECORD_ID')) then
  begin
    execute statement ('select first 1 RECORD_ID from PARAMS where upper(SECTION) = upper(:s) and upper(KEYNAME) = upper(:k)')
      (s := :SECTION, k := :KEYNAME) with caller privileges into :RECORD_ID;
    if (RECORD_ID is null) then
      execute statement ('insert into PARAMS (SECTION, KEYNAME, KEYVALUE) values (:s, :k, :v)')
        (s := :SECTION, k := :KEYNAME, v := :NEWVALUE) with caller privileges;
    else
      execute statement ('update PARAMS set KEYVALUE = :v where RECORD_ID = :id')
        (v := :NEWVALUE, id := :RECORD_ID) with caller privileges;
    exit;
  end

  CRLF = ascii_char(13) || ascii_char(10);
  NEW_LINE = KEYNAME || '=' || coalesce(NEWVALUE, '');
  execute statement ('select first 1 1, KEYS from PARAMS where upper(SECTION) = upper(:s)')
    (s := :SECTION) with caller privileges into :HAS_SECTION, :KEYS;
  if (HAS_SECTION = 0) then
  begin
    execute statement ('insert into PARAMS (SECTION, KEYS) values (:s, :k)') (s := :SECTION, k := NEW_LINE || CRLF) with caller privileges;
    exit;
  end

  KEYS = coalesce(KEYS, '');
  LINE_START = 1;
  while (LINE_START <= char_length(KEYS) and REPLACED = 0) do
  begin
    LINE_END = position(CRLF, KEYS, LINE_START);
    if (LINE_END = 0) then
      LINE_END = char_length(KEYS) + 1;
    LINE = trim(substring(KEYS from LINE_START for LINE_END - LINE_START));
    EQUALS = position('=', LINE);
    if (EQUALS > 0 and upper(trim(substring(LINE from 1 for EQUALS - 1))) = upper(trim(KEYNAME))) then
    begin
      -- The same line again changes nothing.
      if (LINE is not distinct from NEW_LINE) then
        exit;
      KEYS = substring(KEYS from 1 for LINE_START - 1) || NEW_LINE || substring(KEYS from LINE_END);
      REPLACED = 1;
    end
    LINE_START = LINE_END + 2;
  end
  if (REPLACED = 0) then
  begin
    -- A text whose last line lacks its line break must not run into the new line.
    if (char_length(KEYS) > 0 and right(KEYS, 2) <> CRLF) then
      KEYS = KEYS || CRLF;
    KEYS = KEYS || NEW_LINE || CRLF;
  end
  execute statement ('update PARAMS set KEYS = :k where upper(SECTION) = upper(:s)') (k := :KEYS, s := :SECTION) with caller privileges;
end
^
-- The database's own bookkeeping of rows, made by one rule for every table so that a table added by a
-- later update script gets the same by running this procedure again:
-- * a table whose key is one integer column and that has a generator GEN_<table>_ID takes the
--   generator's next value for a row inserted without a key (MODELI_BARVE shares GEN_BARVE_ID);
-- * DTSTAMP holds the time of the last change, VNESEL who entered the row.
create or alter procedure SYS_MAKE_TRIGGERS
as
declare variable TABLE_NAME varchar(63);
declare variable KEY_NAME varchar(63);
declare variable GENERATOR_NAME varchar(63);
declare variable HAS_VNESEL smallint;
begin
  for select trim(RC.RDB$RELATION_NAME), trim(min(SEG.RDB$FIELD_NAME))
      from RDB$RELATION_CONSTRAINTS RC
      join RDB$INDEX_SEGMENTS SEG on SEG.RDB$INDEX_NAME = RC.RDB$INDEX_NAME
      join RDB$RELATION_FIELDS RF on RF.RDB$RELATION_NAME = RC.RDB$RELATION_NAME
                                 and RF.RDB$FIELD_NAME = SEG.RDB$FIELD_NAME
      join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
      where RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' and F.RDB$FIELD_TYPE = 8
      group by RC.RDB$RELATION_NAME
      having count(*) = 1
      into :TABLE_NAME, :KEY_NAME do
  begin
    GENERATOR_NAME = iif(TABLE_NAME = 'MODELI_BARVE', 'GEN_BARVE_ID', 'GEN_' || TABLE_NAME || '_ID');
    if (exists(select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = :GENERATOR_NAME)) then
    begin
      execute statement 'create or alter trigger ' || TABLE_NAME || '_KEY for ' || TABLE_NAME
        || ' active before insert position 0 as begin if (new.' || KEY_NAME || ' is null) then new.'
        || KEY_NAME || ' = gen_id(' || GENERATOR_NAME || ', 1); end';
      -- Logins do not move generators themselves; the trigger does it for the rows they may insert.
      execute statement 'grant usage on generator ' || GENERATOR_NAME || ' to trigger ' || TABLE_NAME || '_KEY';
    end
  end

  for select trim(RF.RDB$RELATION_NAME),
             (select count(*) from RDB$RELATION_FIELDS V
              where V.RDB$RELATION_NAME = RF.RDB$RELATION_NAME and V.RDB$FIELD_NAME = 'VNESEL')
      from RDB$RELATION_FIELDS RF
      join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME
      where RF.RDB$FIELD_NAME = 'DTSTAMP' and coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and R.RDB$VIEW_BLR is null
      into :TABLE_NAME, :HAS_VNESEL do
    execute statement 'create or alter trigger ' || TABLE_NAME || '_STAMP for ' || TABLE_NAME
      || ' active before insert or update position 1 as begin new.DTSTAMP = current_timestamp; '
      || iif(HAS_VNESEL > 0, 'if (inserting) then new.VNESEL = left(current_user, 10); ', '')
      || 'end';
end
^
-- Index statistics guide the optimizer; indexes made on empty tables have none. Run after loading data.
create or alter procedure SYS_SET_STATISTICS
as
declare variable INDEX_NAME varchar(63);
begin
  for select trim(RDB$INDEX_NAME) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :INDEX_NAME do
    execute statement 'set statistics index ' || INDEX_NAME;
end
^
