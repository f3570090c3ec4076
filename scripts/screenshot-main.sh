#!/usr/bin/env bash
# Starts a copy of the demo installation under a virtual X server, at the window's default size, searches
# for AUDI / LY7W the way the operator does (type the brand, Tab, type the code, F2) and saves screenshots
# of the main window into docs/. In the copy the formula shown first has 12 lines, as long formulas do.
# Needs xvfb, xauth, xdotool, imagemagick and isql-fb (scripts/install-deps.sh installs them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
demo=${1:-${PIGMORA_BUILD_DIR:-$root/build}/demo}
out=${2:-$root/docs}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$demo" "$out"
fi

# A user of its own with the language chosen, so that the first-start language dialog stays away.
export HOME=$(mktemp -d)
export XDG_CONFIG_HOME=$HOME/.config
mkdir -p "$XDG_CONFIG_HOME/Dravik"
printf '[Verzija]\nJezik=S\n' > "$XDG_CONFIG_HOME/Dravik/Pigmora50.conf"

copy=$HOME/demo
cp -a "$demo" "$copy"
rm -rf "$copy/firebird/lock"/*
FIREBIRD=$copy/firebird FIREBIRD_LOCK=$copy/firebird/lock isql-fb -q -u SYSDBA "$copy/db/Marokom.gdb" <<'SQL'
set term ^;
execute block as
  declare FORMULA integer;
  declare MIX_ integer;
  declare LINES_ integer;
begin
  select first 1 R.RECEPT from BARVE B
    join ZNAMKE Z on Z.ZNAMKA = B.ZNAMKA
    join BARVE_IMENA BI on BI.BARVA = B.BARVA
    left join DRZAVE D on D.DRZAVA = BI.DRZAVA
    join VARIANTE V on V.BARVA_IME = BI.BARVA_IME
    join RECEPTI R on R.NIANSA = V.NIANSA
    left join KVALITETE K on K.KVALITETA = R.KVALITETA
    where Z.ZNA_IME = 'AUDI' and B.BAR_KODA = 'LY7W'
    order by D.IME, BI.BAR_IME, V.VARIANTA, K.IME, R.SLOJ, R.RAZLICICA
    into :FORMULA;
  LINES_ = (select count(*) from MIX_REC where RECEPT = :FORMULA);
  for select M.MIX from MIXI M
      where M.TIP_MIXA = (select first 1 X.TIP_MIXA from MIX_REC L join MIXI X on X.MIX = L.MIX where L.RECEPT = :FORMULA)
        and M.GOSTOTA > 0 and not exists(select 1 from MIX_REC L where L.RECEPT = :FORMULA and L.MIX = M.MIX)
      order by M.MIX
      into :MIX_ do
  begin
    if (LINES_ >= 12) then leave;
    insert into MIX_REC (RECEPT, MIX, KOLICINA) values (:FORMULA, :MIX_, 1.5 + :LINES_);
    LINES_ = LINES_ + 1;
  end
end^
set term ;^
commit;
SQL

cd "$copy"
./pigmora &
app=$!
trap 'kill $app 2>/dev/null; wait $app 2>/dev/null; rm -rf "$HOME"' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^PIGMORA v\. ' | head -1)
echo "Window title: $(xdotool getwindowname "$window")"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 1
shot() {
  import -window "$window" "$out/$1"
  echo "Screenshot: $out/$1"
}
shot main-window-start.png

# The brand box has the focus when the window opens.
xdotool type --delay 60 "AUDI"
xdotool key Tab
xdotool type --delay 60 "LY7W"
xdotool key Tab
sleep 0.5
xdotool key F2
sleep 1.5
shot main-window-search.png
