"""The reference online service: sessions, the logon and the data sources over HTTPS with JSON.

Everything it serves comes from its folder (accounts.json, updates/, tables.txt, source.fdb), read
again on every request. The rows of source.fdb come from one `pigmora-dbtool rows` process that
all requests share.
"""

import datetime
import hmac
import http.server
import json
import os
import re
import secrets
import subprocess
import threading

import pigmora_logon

CODE_PAGE = "cp1250"
PREFIX = "/datasnap/"
MAX_SESSIONS = 1000
MAX_BODY = 1 << 20
PLAIN_NAME = re.compile(r"[A-Za-z][A-Za-z0-9_$]*\Z")
SCRIPT_NAME = re.compile(r"(\d+)-(\d+)\.sql\Z")


class Refusal(Exception):
    """A request the service answers with an error status."""

    def __init__(self, status, text):
        super().__init__(text)
        self.status = status
        self.text = text


class Session:
    def __init__(self):
        self.echo = secrets.token_hex(16).upper()
        self.cipher = pigmora_logon.LogonCipher(pigmora_logon.lmd_digest(self.echo.encode(CODE_PAGE)))
        self.user = None
        self.statements = {}  # handed-out select text -> its parameters


class RowsHelper:
    """One `pigmora-dbtool rows` process, asked one statement at a time."""

    def __init__(self, dbtool, database):
        self.command = [dbtool, "rows", "--db", database]
        self.process = None
        self.lock = threading.Lock()

    def query(self, sql, params=()):
        """The helper's answer line (bytes) and its decoded object; Refusal on an error answer."""
        request = json.dumps({"sql": sql, "params": list(params)}, ensure_ascii=False) + "\n"
        with self.lock:
            if self.process is None or self.process.poll() is not None:
                self.process = subprocess.Popen(self.command, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            try:
                self.process.stdin.write(request.encode("utf-8"))
                self.process.stdin.flush()
                line = self.process.stdout.readline()
            except OSError:
                line = b""
            if not line:
                # A helper that died is started again by the next request.
                self.process.kill()
                self.process.wait()
                self.process = None
                raise Refusal(500, "the rows helper ended without an answer")
        answer = json.loads(line)
        if "error" in answer:
            raise Refusal(500, answer["error"])
        return line.rstrip(b"\n"), answer

    def rows(self, sql, params=()):
        return self.query(sql, params)[1]["rows"]


class ServiceState:
    """The folder, the helper over its database and the open sessions."""

    def __init__(self, folder, dbtool):
        self.folder = os.path.abspath(folder)
        self.helper = RowsHelper(dbtool, os.path.join(self.folder, "source.fdb"))
        self.sessions = {}
        self.lock = threading.Lock()

    def open_session(self):
        session = Session()
        token = secrets.token_hex(16)
        with self.lock:
            while len(self.sessions) >= MAX_SESSIONS:
                del self.sessions[next(iter(self.sessions))]
            self.sessions[token] = session
        return token

    def session(self, body):
        token = body.get("session")
        with self.lock:
            session = self.sessions.get(token) if isinstance(token, str) else None
        if session is None:
            raise Refusal(401, "unknown session")
        return session

    def close_session(self, body):
        """Ends the session; an unknown or ended one is no fault, as a client may disconnect twice."""
        token = body.get("session")
        with self.lock:
            if isinstance(token, str):
                self.sessions.pop(token, None)

    def accounts(self):
        try:
            with open(os.path.join(self.folder, "accounts.json"), encoding="utf-8") as source:
                accounts = json.load(source)
        except (OSError, ValueError) as error:
            raise Refusal(500, "accounts.json cannot be read: %s" % error)
        if not isinstance(accounts, dict) or not isinstance(accounts.get("users", {}), dict):
            raise Refusal(500, "accounts.json is not an object with users")
        return accounts

    def read_text(self, name):
        with open(os.path.join(self.folder, name), encoding="utf-8") as source:
            return source.read()

    def scripts(self):
        folder = os.path.join(self.folder, "updates")
        scripts = []
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if not name.endswith(".sql"):
                continue
            match = SCRIPT_NAME.match(name)
            if not match:
                raise Refusal(500, "update script %s is not named RECORD_ID-UPDATE_ID.sql" % name)
            path = os.path.join(folder, name)
            stamp = datetime.datetime.fromtimestamp(os.path.getmtime(path))
            scripts.append([int(match.group(1)), int(match.group(2)),
                            stamp.isoformat(timespec="milliseconds"), self.read_text(os.path.join("updates", name))])
        scripts.sort(key=lambda script: script[0])
        return scripts

    def tables(self):
        try:
            lines = self.read_text("tables.txt").splitlines()
        except FileNotFoundError:
            return []
        return [line.strip() for line in lines if line.strip()]


def column(name, kind):
    return {"name": name, "type": kind}


def quoted(name):
    if re.fullmatch(r"[A-Z][A-Z0-9_$]*", name):
        return name
    return '"%s"' % name.replace('"', '""')


def parameter(params, name, kinds, required=True):
    if name not in params:
        if required:
            raise Refusal(400, "parameter %s is missing" % name)
        return None
    value = params[name]
    if value is not None and (isinstance(value, bool) or not isinstance(value, kinds)):
        raise Refusal(400, "parameter %s has the wrong type" % name)
    return value


class DataSources:
    """The service's data sources over one logged-on session."""

    def __init__(self, state, session):
        self.state = state
        self.session = session

    def answer(self, name, params):
        source = {"dpSysUpdates": self.updates, "dpSysUpdTables": self.tables,
                  "dpSysUpdStatement": self.statement, "dpTemp": self.temp}.get(name)
        if source is None:
            raise Refusal(404, "no data source %s" % name)
        return source(params)

    def updates(self, params):
        last_id = parameter(params, "Last_ID", int)
        rows = [script for script in self.state.scripts() if last_id is None or script[1] > last_id]
        return {"columns": [column("RECORD_ID", "integer"), column("UPDATE_ID", "integer"),
                            column("IMPLEM_DATE", "timestamp"), column("UPDATE_SCRIPT", "text")],
                "rows": rows}

    def tables(self, params):
        rows = [[number, name] for number, name in enumerate(self.state.tables(), start=1)]
        return {"columns": [column("RECORD_ID", "integer"), column("TABLENAME", "text")], "rows": rows}

    def statement(self, params):
        table = parameter(params, "Tabela", str)
        ident = parameter(params, "Ident", (int, str), required=False)
        kind = parameter(params, "Upd_Type", int)
        if table is None or not PLAIN_NAME.match(table) or table.upper() not in (t.upper() for t in self.state.tables()):
            raise Refusal(400, "table %s is not one of the tables to copy" % table)
        if kind not in (0, 1):
            raise Refusal(400, "Upd_Type is 0 (select) or 1 (insert)")
        table = table.upper()
        columns = self.columns_of(table)
        key = self.key_of(table)
        names = ", ".join(quoted(name) for name in columns)
        if kind == 1:
            text = "insert into %s (%s) values (%s)" % (quoted(table), names, ", ".join("?" * len(columns)))
        else:
            where = "" if ident is None else " where %s > ?" % quoted(key)
            text = "select %s from %s%s order by %s" % (names, quoted(table), where, quoted(key))
            self.session.statements[text] = [] if ident is None else [ident]
        return {"columns": [column("UPDSTATEMENT", "text"), column("FLD_COUNT", "integer"),
                            column("PK_FIELDNAME", "text")],
                "rows": [[text, len(columns), key]]}

    def temp(self, params):
        text = parameter(params, "statement", str)
        if text not in self.session.statements:
            raise Refusal(400, "the statement was not handed out in this session")
        return self.state.helper.query(text, self.session.statements[text])[0]

    def columns_of(self, table):
        rows = self.state.helper.rows(
            "select trim(rf.RDB$FIELD_NAME) from RDB$RELATION_FIELDS rf "
            "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "where rf.RDB$RELATION_NAME = ? and f.RDB$COMPUTED_BLR is null order by rf.RDB$FIELD_POSITION",
            [table])
        if not rows:
            raise Refusal(400, "the service's database has no table %s" % table)
        return [row[0] for row in rows]

    def key_of(self, table):
        rows = self.state.helper.rows(
            "select trim(s.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS c "
            "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
            "where c.RDB$RELATION_NAME = ? and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'",
            [table])
        if len(rows) != 1:
            raise Refusal(400, "table %s has no primary key of one column" % table)
        return rows[0][0]


class ServiceHandler(http.server.BaseHTTPRequestHandler):
    state = None
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass  # the tests read only the URL line

    def do_GET(self):
        self.send_json(405, {"error": "requests are POST"})

    def do_POST(self):
        try:
            body = self.read_body()
            answer = self.dispatch(self.path.split("?", 1)[0], body)
        except Refusal as refusal:
            return self.send_json(refusal.status, {"error": refusal.text})
        except Exception as error:  # the client sees the fault instead of a dropped connection
            return self.send_json(500, {"error": "%s: %s" % (type(error).__name__, error)})
        self.send_json(200, answer)

    def read_body(self):
        length = self.headers.get("Content-Length", "0")
        if not length.isdigit() or int(length) > MAX_BODY:
            self.close_connection = True
            raise Refusal(413, "the body is missing or larger than %d bytes" % MAX_BODY)
        data = self.rfile.read(int(length))
        if not self.headers.get("Content-Type", "").startswith("application/json"):
            raise Refusal(415, "the body must be application/json")
        try:
            body = json.loads(data.decode("utf-8"))
        except ValueError:
            raise Refusal(400, "the body is not JSON")
        if not isinstance(body, dict):
            raise Refusal(400, "the body is not a JSON object")
        return body

    def dispatch(self, path, body):
        path = path[len(PREFIX):] if path.startswith(PREFIX) else None
        state = self.state
        if path == "connect":
            return self.connect(body)
        if path == "disconnect":
            state.close_session(body)
            return {}
        if path == "TServerMethods1/EchoString":
            return {"result": state.session(body).echo}
        if path == "TServerMethods1/Logon":
            return {"result": self.logon(state.session(body), body.get("args"))}
        if path and path.startswith("data/"):
            session = state.session(body)
            if session.user is None:
                raise Refusal(403, "log on first")
            params = body.get("params", {})
            if not isinstance(params, dict):
                raise Refusal(400, "params is not an object")
            return DataSources(state, session).answer(path[len("data/"):], params)
        raise Refusal(404, "no such path")

    def connect(self, body):
        prelogin = self.state.accounts().get("prelogin")
        if not prelogin or body.get("user") != prelogin or body.get("password") != "":
            raise Refusal(401, "unknown user")
        return {"session": self.state.open_session()}

    def logon(self, session, args):
        if not isinstance(args, list) or len(args) != 2 or not all(isinstance(arg, str) for arg in args):
            raise Refusal(400, "Logon takes the user name and the password")
        session.user = None
        try:
            name, password = (session.cipher.decrypt(arg).decode(CODE_PAGE) for arg in args)
        except (pigmora_logon.CipherError, UnicodeDecodeError):
            return "unknown"  # texts under another key: a wrong digest is a refused logon too
        account = self.state.accounts().get("users", {}).get(name)
        if not isinstance(account, dict) or not hmac.compare_digest(
                str(account.get("password", "")).encode("utf-8"), password.encode("utf-8")):
            return "unknown"
        session.user = name
        fields = [account.get(field, "") for field in ("participant", "nick", "full", "role", "lastVisit", "influence")]
        reply = ";".join(str(field) for field in fields).encode(CODE_PAGE, errors="replace")
        return session.cipher.encrypt(reply, secrets.token_bytes(8))

    def send_json(self, status, answer):
        body = answer if isinstance(answer, bytes) else json.dumps(answer, ensure_ascii=False).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def make_server(folder, dbtool, port):
    ServiceHandler.state = ServiceState(folder, dbtool)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), ServiceHandler)
    server.daemon_threads = True
    return server
