#!/usr/bin/python3
"""The online service's answer for one large table, against a baseline of the rows reader alone
answering the same select over its pipe. Times are the best of three; the reader is warm in both.
  python3 bench/update/online_service_bench.py build/demo build/testdata/template.fdb [rows, default 100000]
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

DEMO_DIR, TEMPLATE = sys.argv[1], sys.argv[2]
ROWS = int(sys.argv[3]) if len(sys.argv) > 3 else 100000
sys.path.insert(0, DEMO_DIR)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "update"))
import pigmora_logon  # noqa: E402
from online_service_client import Client, Service, engine_environment, run_sql  # noqa: E402

TABLE = """
create table BIG (ID integer not null primary key, NAME varchar(40), AMOUNT double precision, STAMP timestamp,
  NOTE blob sub_type 0, FLAG smallint);
commit;
set term ^;
execute block as declare i integer = 1; begin
  while (i <= %d) do begin
    insert into BIG values (:i, 'name ' || :i, :i * 0.5, timestamp '2024-01-02 03:04:05.678',
      iif(mod(:i, 10) = 0, null, cast('abc' as blob sub_type 0)), mod(:i, 3));
    i = i + 1;
  end
end^
set term ;^
commit;
"""


def best_of_three(work):
    times = []
    for _ in range(3):
        start = time.monotonic()
        work()
        times.append(time.monotonic() - start)
    return min(times)


def main():
    with tempfile.TemporaryDirectory() as root:
        folder = os.path.join(root, "service")
        os.makedirs(folder)
        database = os.path.join(folder, "source.fdb")
        shutil.copyfile(TEMPLATE, database)
        run_sql(DEMO_DIR, database, TABLE % ROWS)
        with open(os.path.join(folder, "tables.txt"), "w") as target:
            target.write("BIG\n")
        with open(os.path.join(folder, "accounts.json"), "w") as target:
            json.dump({"prelogin": "p", "users": {"u": {"password": "pw"}}}, target)

        service = Service(DEMO_DIR, folder, root)
        try:
            client = Client(service, pigmora_logon, "p").connect()
            assert client.logon("u", "pw")
            select = client.rows("dpSysUpdStatement", Tabela="BIG", Ident=0, Upd_Type=0)["rows"][0][0]
            assert len(client.rows("dpTemp", statement=select)["rows"]) == ROWS
            served = best_of_three(lambda: client.rows("dpTemp", statement=select))
        finally:
            service.stop()

        reader = subprocess.Popen([os.path.join(DEMO_DIR, "pigmora-dbtool"), "rows", "--db", database],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=engine_environment(DEMO_DIR))
        request = (json.dumps({"sql": select, "params": [0]}) + "\n").encode()

        def ask():
            reader.stdin.write(request)
            reader.stdin.flush()
            return json.loads(reader.stdout.readline())

        ask()
        alone = best_of_three(ask)
        reader.stdin.close()
        reader.wait()

    print("%d rows: rows reader alone %.2f s, through the service %.2f s, ratio %.2f" % (ROWS, alone, served, served / alone))


if __name__ == "__main__":
    main()
