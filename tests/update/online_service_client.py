"""The program's side of the online service in a few lines, and the service started over a folder;
shared by the service's test and its timing program."""

import json
import os
import ssl
import subprocess
import sys
import urllib.error
import urllib.request


def engine_environment(demo_dir):
    """The environment under which isql-fb and pigmora-dbtool share the demo's embedded engine."""
    engine = os.path.join(demo_dir, "firebird")
    return dict(os.environ, FIREBIRD=engine, FIREBIRD_LOCK=os.path.join(engine, "lock"))


def run_sql(demo_dir, database, text):
    subprocess.run(["isql-fb", "-b", "-q", "-u", "SYSDBA", "-ch", "UTF8", database], input=text.encode("utf-8"),
                   env=engine_environment(demo_dir), check=True, stdout=subprocess.DEVNULL)


def make_certificate(root):
    certificate, key = os.path.join(root, "cert.pem"), os.path.join(root, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return certificate


class Service:
    """pigmora-update-server --service over `folder`, with a certificate of its own in `root`."""

    def __init__(self, demo_dir, folder, root):
        certificate = make_certificate(root)
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(demo_dir, "pigmora-update-server"), "--service", folder, "--tls",
             "--cert", certificate, "--key", os.path.join(root, "key.pem"), "--lifetime", "240"],
            stdout=subprocess.PIPE, env=engine_environment(demo_dir))
        self.base = self.process.stdout.readline().decode().strip()
        self.context = ssl.create_default_context(cafile=certificate)

    def stop(self):
        self.process.kill()
        self.process.wait()


class Client:
    def __init__(self, service, logon_module, prelogin):
        self.base = service.base
        self.context = service.context
        self.logon_module = logon_module
        self.prelogin = prelogin
        self.session = None

    def post(self, path, body):
        request = urllib.request.Request(self.base + path, data=json.dumps(body).encode("utf-8"),
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, context=self.context, timeout=60) as answer:
                return answer.status, json.load(answer)
        except urllib.error.HTTPError as error:
            return error.code, json.load(error)

    def connect(self):
        status, answer = self.post("connect", {"user": self.prelogin, "password": ""})
        assert status == 200, answer
        self.session = answer["session"]
        status, answer = self.post("TServerMethods1/EchoString", {"session": self.session, "args": ["nop"]})
        assert status == 200, answer
        self.echo = answer["result"]
        self.cipher = self.logon_module.LogonCipher(self.logon_module.lmd_digest(self.echo.encode("cp1250")))
        return self

    def logon(self, user, password):
        """The six reply fields, or None for "unknown"."""
        args = [self.cipher.encrypt(text.encode("cp1250"), os.urandom(8)) for text in (user, password)]
        status, answer = self.post("TServerMethods1/Logon", {"session": self.session, "args": args})
        assert status == 200, answer
        if answer["result"] == "unknown":
            return None
        return self.cipher.decrypt(answer["result"]).decode("cp1250").split(";")

    def data(self, name, **params):
        return self.post("data/" + name, {"session": self.session, "params": params})

    def rows(self, name, **params):
        status, answer = self.data(name, **params)
        assert status == 200, answer
        return answer
