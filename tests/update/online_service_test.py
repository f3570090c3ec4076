#!/usr/bin/python3
"""The reference online service and its rows reader, driven as the program's client drives them.

Usage: online_service_test.py DEMO_DIR TEMPLATE_DATABASE [unittest options]
DEMO_DIR holds pigmora-update-server, its modules, pigmora-dbtool and the embedded engine.
"""

import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

DEMO_DIR, TEMPLATE = sys.argv[1], sys.argv[2]
sys.path.insert(0, DEMO_DIR)
import pigmora_logon  # noqa: E402
from online_service_client import Client, Service, engine_environment, run_sql  # noqa: E402

PRELOGIN = "pre-login"
PASSWORD = "Geslo čšž 1"
TABLES = "JEZIKI\n\nSAMPLES\nDRZAVE\n"

# Rows the service's database has beyond the template's, with nulls in the columns no trigger fills.
SOURCE_ROWS = """
insert into JEZIKI (JEZIK, JEZIK_ISO, IME) values (901, 'x1', 'Prvi');
insert into JEZIKI (JEZIK, JEZIK_ISO, IME, KODA) values (902, 'x2', 'Drugi č', 'D2');
create table SAMPLES (ID integer not null primary key, DATA blob sub_type 0, ON_DAY date, AT_TIME time, OK boolean,
  PRICE numeric(15, 4), MEMO blob sub_type text);
insert into SAMPLES values (1, x'00FF10', '2024-05-06', '07:08:09.123', true, 12.5, 'Čas');
insert into SAMPLES (ID) values (2);
insert into DRZAVE (DRZAVA, IME) values ('Z9', 'Deveta');
insert into DRZAVE (DRZAVA, IME) values ('Z8', 'Osma');
commit;
"""


def make_folder(root):
    folder = os.path.join(root, "service")
    os.makedirs(os.path.join(folder, "updates"))
    shutil.copyfile(TEMPLATE, os.path.join(folder, "source.fdb"))
    run_sql(DEMO_DIR, os.path.join(folder, "source.fdb"), SOURCE_ROWS)
    accounts = {"prelogin": PRELOGIN, "users": {"Šef": {
        "password": PASSWORD, "participant": 17, "nick": "šefko", "full": "Šef Žarko", "role": 2,
        "lastVisit": "2024-01-02 10:11", "influence": 3}}}
    with open(os.path.join(folder, "accounts.json"), "w", encoding="utf-8") as target:
        json.dump(accounts, target, ensure_ascii=False)
    # Record ids whose text order differs from their number order.
    for record_id, update_id in ((10, 21), (9, 20), (3, 5)):
        with open(os.path.join(folder, "updates", "%d-%d.sql" % (record_id, update_id)), "w", encoding="utf-8") as target:
            target.write("-- skript č %d\n" % update_id)
    with open(os.path.join(folder, "tables.txt"), "w", encoding="utf-8") as target:
        target.write(TABLES)
    return folder


class OnlineServiceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp()
        cls.folder = make_folder(cls.root)
        cls.service = Service(DEMO_DIR, cls.folder, cls.root)

    @classmethod
    def tearDownClass(cls):
        cls.service.stop()
        shutil.rmtree(cls.root)

    def client(self):
        return Client(self.service, pigmora_logon, PRELOGIN)

    def logged_on(self):
        client = self.client().connect()
        self.assertIsNotNone(client.logon("Šef", PASSWORD))
        return client

    def test_base_url_is_loopback_https(self):
        self.assertRegex(self.service.base, r"^https://127\.0\.0\.1:\d+/datasnap/$")

    def test_only_json_posts_are_served(self):
        cases = [("connect", None, None, 405), ("connect", b"{}", "text/plain", 415),
                 ("connect", b"[]", "application/json", 400), ("connect", b"{", "application/json", 400),
                 ("nowhere", b"{}", "application/json", 404)]
        for path, data, kind, status in cases:
            request = urllib.request.Request(self.service.base + path, data=data,
                                             headers={"Content-Type": kind} if kind else {})
            with self.assertRaises(urllib.error.HTTPError, msg=path) as refusal:
                urllib.request.urlopen(request, context=self.service.context, timeout=60)
            self.assertEqual(refusal.exception.code, status, (path, data, kind))
            self.assertIn("error", json.load(refusal.exception))

    def test_connect_needs_the_prelogin_user_with_an_empty_password(self):
        client = self.client()
        for body in ({"user": "other", "password": ""}, {"user": PRELOGIN, "password": "x"}, {}):
            self.assertEqual(client.post("connect", body)[0], 401, body)

    def test_each_session_has_its_own_echo(self):
        first, second = self.client().connect(), self.client().connect()
        self.assertRegex(first.echo, r"^[0-9A-F]{32}$")
        self.assertNotEqual(first.session, second.session)
        self.assertNotEqual(first.echo, second.echo)

    def test_logon_answers_the_account_under_the_session_key(self):
        client = self.client().connect()
        self.assertEqual(client.logon("Šef", PASSWORD), ["17", "šefko", "Šef Žarko", "2", "2024-01-02 10:11", "3"])

    def test_refused_logon_answers_unknown_and_keeps_the_data_closed(self):
        client = self.client().connect()
        for user, password in (("Šef", "wrong"), ("Sef", PASSWORD), ("Šef", "")):
            self.assertIsNone(client.logon(user, password), (user, password))
        self.assertEqual(client.data("dpSysUpdTables")[0], 403)

    def test_logon_under_another_key_is_refused(self):
        client = self.client().connect()
        other = self.client().connect()
        client.cipher = other.cipher  # what a client with a wrong digest sends
        self.assertIsNone(client.logon("Šef", PASSWORD))
        for args in (["!!", "x"], ["AAAA"]):
            self.assertEqual(client.post("TServerMethods1/Logon", {"session": client.session, "args": args})[1],
                             {"result": "unknown"} if len(args) == 2 else {"error": "Logon takes the user name and the password"})

    def test_requests_without_a_session_or_logon_are_refused(self):
        client = self.client().connect()
        self.assertEqual(client.data("dpSysUpdates", Last_ID=0)[0], 403)
        self.assertEqual(client.post("TServerMethods1/EchoString", {"session": "nope", "args": ["nop"]})[0], 401)
        client = self.logged_on()
        self.assertEqual(client.post("disconnect", {"session": client.session}), (200, {}))
        self.assertEqual(client.data("dpSysUpdTables")[0], 401)

    def test_updates_above_last_id_in_record_order(self):
        client = self.logged_on()
        answer = client.rows("dpSysUpdates", Last_ID=5)
        self.assertEqual([c["name"] for c in answer["columns"]], ["RECORD_ID", "UPDATE_ID", "IMPLEM_DATE", "UPDATE_SCRIPT"])
        self.assertEqual([row[:2] for row in answer["rows"]], [[9, 20], [10, 21]])
        self.assertEqual(answer["rows"][0][3], "-- skript č 20\n")
        self.assertRegex(answer["rows"][0][2], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$")
        self.assertEqual([row[0] for row in client.rows("dpSysUpdates", Last_ID=None)["rows"]], [3, 9, 10])
        self.assertEqual(client.data("dpSysUpdates", Last_ID="5")[0], 400)

    def test_folder_is_read_again_on_every_request(self):
        client = self.logged_on()
        path = os.path.join(self.folder, "updates", "11-30.sql")
        with open(path, "w", encoding="utf-8") as target:
            target.write("-- first\n")
        self.assertEqual(client.rows("dpSysUpdates", Last_ID=21)["rows"][0][3], "-- first\n")
        with open(path, "w", encoding="utf-8") as target:
            target.write("-- mended\n")
        self.assertEqual(client.rows("dpSysUpdates", Last_ID=21)["rows"][0][3], "-- mended\n")
        os.remove(path)
        self.assertEqual(client.rows("dpSysUpdates", Last_ID=21)["rows"], [])

    def test_tables_in_file_order(self):
        answer = self.logged_on().rows("dpSysUpdTables")
        self.assertEqual(answer["rows"], [[1, "JEZIKI"], [2, "SAMPLES"], [3, "DRZAVE"]])

    def test_statements_of_a_table(self):
        client = self.logged_on()
        insert = client.rows("dpSysUpdStatement", Tabela="JEZIKI", Ident=0, Upd_Type=1)["rows"]
        self.assertEqual(insert, [["insert into JEZIKI (JEZIK, JEZIK_ISO, IME, KODA, VNESEL, DTSTAMP) "
                                   "values (?, ?, ?, ?, ?, ?)", 6, "JEZIK"]])
        select = client.rows("dpSysUpdStatement", Tabela="JEZIKI", Ident=900, Upd_Type=0)
        self.assertEqual([c["name"] for c in select["columns"]], ["UPDSTATEMENT", "FLD_COUNT", "PK_FIELDNAME"])
        answer = client.rows("dpTemp", statement=select["rows"][0][0])
        self.assertEqual([c["name"] for c in answer["columns"]], ["JEZIK", "JEZIK_ISO", "IME", "KODA", "VNESEL", "DTSTAMP"])
        # The table's triggers fill VNESEL and DTSTAMP.
        self.assertEqual([row[:4] for row in answer["rows"]], [[901, "x1", "Prvi", None], [902, "x2", "Drugi č", "D2"]])
        self.assertRegex(answer["rows"][0][5], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$")

    def test_select_without_ident_serves_every_row_by_key(self):
        client = self.logged_on()
        select = client.rows("dpSysUpdStatement", Tabela="SAMPLES", Ident=None, Upd_Type=0)["rows"][0][0]
        answer = client.rows("dpTemp", statement=select)
        self.assertEqual([(c["name"], c["type"]) for c in answer["columns"]],
                         [("ID", "integer"), ("DATA", "blob"), ("ON_DAY", "date"), ("AT_TIME", "time"), ("OK", "boolean"),
                          ("PRICE", "float"), ("MEMO", "text")])
        self.assertEqual(answer["rows"], [[1, base64.b64encode(b"\x00\xff\x10").decode(), "2024-05-06", "07:08:09.123",
                                           True, 12.5, "Čas"],
                                          [2, None, None, None, None, None, None]])

    def test_a_text_key_takes_a_text_ident(self):
        client = self.logged_on()
        select = client.rows("dpSysUpdStatement", Tabela="DRZAVE", Ident="Z7", Upd_Type=0)["rows"][0]
        self.assertEqual(select[2], "DRZAVA")
        self.assertEqual([row[0] for row in client.rows("dpTemp", statement=select[0])["rows"]][:2], ["Z8", "Z9"])

    def test_only_listed_tables_and_handed_out_statements(self):
        client = self.logged_on()
        for params in ({"Tabela": "UPORABNIKI", "Ident": 0, "Upd_Type": 1},
                       {"Tabela": "JEZIKI where 1=1", "Ident": 0, "Upd_Type": 0},
                       {"Tabela": "JEZIKI", "Ident": 0, "Upd_Type": 2},
                       {"Tabela": "JEZIKI", "Ident": [1], "Upd_Type": 0}):
            self.assertEqual(client.data("dpSysUpdStatement", **params)[0], 400, params)
        self.assertEqual(client.data("dpTemp", statement="select * from UPORABNIKI")[0], 400)
        self.assertEqual(client.post("data/dpTemp", {"session": [client.session], "params": {}})[0], 401)
        self.assertEqual(client.post("data/dpTemp", {"session": client.session, "params": []})[0], 400)
        self.assertEqual(client.data("dpNothing")[0], 404)
        insert = client.rows("dpSysUpdStatement", Tabela="JEZIKI", Ident=0, Upd_Type=1)["rows"][0][0]
        self.assertEqual(client.data("dpTemp", statement=insert)[0], 400)
        select = client.rows("dpSysUpdStatement", Tabela="JEZIKI", Ident=0, Upd_Type=0)["rows"][0][0]
        self.assertEqual(self.logged_on().data("dpTemp", statement=select)[0], 400)

    def test_a_table_without_a_single_key_is_refused_clearly(self):
        with open(os.path.join(self.folder, "tables.txt"), "a", encoding="utf-8") as target:
            target.write("NO_SUCH_TABLE\n")
        try:
            status, answer = self.logged_on().data("dpSysUpdStatement", Tabela="NO_SUCH_TABLE", Ident=0, Upd_Type=1)
        finally:
            with open(os.path.join(self.folder, "tables.txt"), "w", encoding="utf-8") as target:
                target.write(TABLES)
        self.assertEqual(status, 400)
        self.assertIn("NO_SUCH_TABLE", answer["error"])


class RowsReaderTest(unittest.TestCase):
    """`pigmora-dbtool rows` alone: one answer line per request line, errors included."""

    def test_answers_each_line_and_never_writes(self):
        with tempfile.TemporaryDirectory() as root:
            database = os.path.join(root, "source.fdb")
            shutil.copyfile(TEMPLATE, database)
            requests = [
                {"sql": "select JEZIK, KODA from JEZIKI where JEZIK = ? and JEZIK_ISO <> ?", "params": [1, "zz"]},
                "not json",
                {"sql": "delete from JEZIKI"},
                {"sql": "select JEZIK from JEZIKI where JEZIK = ?", "params": []},
                {"sql": "select count(*) from JEZIKI where IME = ?", "params": ["x' or '1'='1"]},
                {"sql": "select count(*) from JEZIKI"},
            ]
            lines = "".join((r if isinstance(r, str) else json.dumps(r)) + "\n" for r in requests)
            output = subprocess.run([os.path.join(DEMO_DIR, "pigmora-dbtool"), "rows", "--db", database],
                                    input=lines.encode(), stdout=subprocess.PIPE, env=engine_environment(DEMO_DIR),
                                    check=True).stdout
            answers = [json.loads(line) for line in output.decode("utf-8").splitlines()]
            self.assertEqual(len(answers), len(requests))
            self.assertEqual(answers[0]["columns"], [{"name": "JEZIK", "type": "integer"}, {"name": "KODA", "type": "text"}])
            self.assertEqual(len(answers[0]["rows"]), 1)
            self.assertEqual([set(a) for a in answers[1:4]], [{"error"}] * 3)
            self.assertEqual(answers[4]["rows"], [[0]])
            self.assertGreater(answers[5]["rows"][0][0], 0)


class LogonRoutineTest(unittest.TestCase):
    def test_tables_start_with_the_digits_of_pi(self):
        words = [int.from_bytes(pigmora_logon.pi_fraction_bytes()[i:i + 4], "big") for i in (0, 17 * 4, 18 * 4)]
        self.assertEqual(words, [0x243F6A88, 0x8979FB1B, 0xD1310BA6])

    def test_texts_of_every_length_come_back(self):
        cipher = pigmora_logon.LogonCipher(pigmora_logon.lmd_digest(b"0123456789ABCDEF"))
        for length in range(0, 20):
            plain = bytes(range(200, 200 + length))
            text = cipher.encrypt(plain, os.urandom(8))
            self.assertEqual(len(base64.b64decode(text)), 8 * (length // 8 + 2))
            self.assertEqual(cipher.decrypt(text), plain)

    def test_broken_texts_are_refused(self):
        cipher = pigmora_logon.LogonCipher(bytes(range(16)))
        good = base64.b64decode(cipher.encrypt(b"abc", bytes(8)))
        count_eight = bytes(a ^ b for a, b in zip(bytes(7) + b"\x08", good[:8]))
        cases = {"AAAA-AAA": "Invalid Base64 Character", "AAAA{AAA": "Invalid Base64 Character",
                 "AAAA:AAA": "Invalid Base64 Character", "AAA": "Invalid file format",
                 base64.b64encode(good[:12]).decode(): "Invalid file format",
                 base64.b64encode(good[:8]).decode(): "Invalid file format",
                 base64.b64encode(good[:8] + cipher.encrypt_block(count_eight)).decode(): "Invalid file format"}
        for text, message in cases.items():
            with self.assertRaisesRegex(pigmora_logon.CipherError, re.escape(message), msg=text):
                cipher.decrypt(text)

    def test_digest_depends_on_every_byte(self):
        digests = {pigmora_logon.lmd_digest(data) for data in (b"", b"\x00", b"\x01", b"nop", b"nop\x00", b"a" * 300)}
        self.assertEqual(len(digests), 6)
        self.assertTrue(all(len(digest) == 16 for digest in digests))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
