#pragma once
// The written orders' blanks as the printed forms look: "O" (TForm4, R-307, yellow strip), "S"
// (TForm5, R-305, red strip) and "N" (TForm6, R-306, white strip with two red bars). Each is a
// modal tool window that shows and edits its blank's data in the orders' model; "OK" only marks
// the window accepted, the model acts. The blank itself, 257 pixels wide, is shown whole where the
// screen has room for it and scrolls where it has not. The same window shows an archived order
// read-only. The archive's list is TForm8.
#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "comms/FormularzeRozkazow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace lumo {

class TRozkazyPisemne;

// The controls of one restriction row.
struct TWierszBlankietu {
  QLineEdit *Od = nullptr, *Do = nullptr, *Vmax = nullptr, *Powod = nullptr;
  QCheckBox *JO = nullptr, *DotCzola = nullptr;
  QWidget* Panel = nullptr;  // the two boxes side by side
};

class TBlankietRozkazu : public QDialog {
 public:
  // The restrictions section's shift, pixels.
  static constexpr int PrzesuniecieSekcji = 104;

  TRodzajRozkazu Rodzaj() const { return rodzaj_; }
  QLabel* Label1 = nullptr;
  QLabel* Stopka1 = nullptr;
  QLabel* Stopka2 = nullptr;
  QPushButton* Button1 = nullptr;  // "OK"
  QPushButton* Button2 = nullptr;  // "Anuluj"
  QPushButton* Button3 = nullptr;  // "Ograniczenia <<" (S and N)
  QLabel* Image1 = nullptr;        // the strip
  QScrollArea* Przewijanie = nullptr;  // holds the blank; scrolls where the window is lower
  QPlainTextEdit* Memo1 = nullptr;
  std::vector<TWierszBlankietu> Wiersze;
  // The combo boxes in their order (S: ComboBox1; N: ComboBox1, ComboBox2, ComboBox3) and their
  // index fields: -1 while the blank is filled in, the archived item while an order is on show.
  std::vector<QComboBox*> Combo;
  std::vector<int> IndeksCombo;
  // The last use of the window ended with "OK".
  bool OknoZatwierdzone = false;

  // The strip as painted: its colour, the blank's name and (once written) the serial number.
  const QImage& Pasek() const { return pasek_; }
  // Writes the header and the serial number; shows the model's blank data.
  void Przygotuj(const TNaglowekRozkazu& n, const TRozkazyPisemne& model);
  // The window's fields into the model's blank data.
  virtual void Zapisz(TRozkazyPisemne& model) const = 0;
  // Locks every field and leaves "Zamknij" alone (an archived order), or undoes it.
  void TylkoOdczyt(bool tak);
  bool SekcjaOtwarta() const;
  void Button3Click();
  // The memo's text made one line (when it loses the focus).
  void Memo1Exit();
  // Shows the blank modally as the model asks: filled, then (on "OK") read back; the window is
  // left closed-up and unlocked. True on "OK".
  bool Pokaz(const TNaglowekRozkazu& n, TRozkazyPisemne& model);

 protected:
  TBlankietRozkazu(TRodzajRozkazu rodzaj, int wysokosc, QWidget* parent);
  virtual void Wczytaj(const TRozkazyPisemne& model) = 0;
  // Builders of the layout, top to bottom; y is the next free line.
  QLabel* Etykieta(const char* tekst, int x, int y, int w = -1);
  QLineEdit* Pole(int x, int y, int w);
  QCheckBox* Pudelko(const char* tekst, int x, int y, int w);
  QRadioButton* Przelacznik(const char* tekst, int x, int y, int w);
  QComboBox* Lista(const std::vector<std::string_view>& pozycje, int x, int y, int w);
  // Column labels and n rows from y; their controls make up the section when `wSekcji`.
  int Ograniczenia(int n, int y, bool wSekcji);
  QPlainTextEdit* Inne(int y, int wysokosc);
  // "Ograniczenia <<" at y; the section follows it and is closed once built.
  void PrzyciskSekcji(int y);
  void ZamknijSekcjePoZbudowaniu();
  // Rows to and from the model.
  template <size_t N>
  void WczytajWiersze(const std::array<TWierszOgraniczenia, N>& w);
  template <size_t N>
  void ZapiszWiersze(std::array<TWierszOgraniczenia, N>& w) const;
  bool WierszeWypelnione() const;
  int WybranaPozycja(int i) const;
  void UstawPozycje(int i, uint8_t pozycja);

  std::vector<QWidget*> sekcja_;
  QLabel* pierwszaKolumna_ = nullptr;  // shown exactly while the section is open

 private:
  void NaprawCombo(int i);
  void RysujPasek(int nrDruku);
  // The window as large as the blank, or as the screen's free area allows.
  void DopasujDoEkranu();
  TRodzajRozkazu rodzaj_;
  QWidget* arkusz_ = nullptr;  // the blank at its designed size, every control on it
  QImage pasek_;
  std::vector<QWidget*> doOdczytu_;
};

// Blank "O".
class TForm4 : public TBlankietRozkazu {
 public:
  explicit TForm4(QWidget* parent = nullptr);
  QCheckBox* CheckBox21 = nullptr;  // "jazda na częściowo zajęty tor stacyjny"
  void Zapisz(TRozkazyPisemne& model) const override;

 protected:
  void Wczytaj(const TRozkazyPisemne& model) override;
};

// Blank "S".
class TForm5 : public TBlankietRozkazu {
 public:
  explicit TForm5(QWidget* parent = nullptr);
  QComboBox* ComboBox1 = nullptr;
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit25 = nullptr;
  QLineEdit *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr, *Edit21 = nullptr,
            *Edit22 = nullptr;
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
            *CheckBox5 = nullptr, *CheckBox9 = nullptr;
  void Zapisz(TRozkazyPisemne& model) const override;

 protected:
  void Wczytaj(const TRozkazyPisemne& model) override;
};

// Blank "N".
class TForm6 : public TBlankietRozkazu {
 public:
  explicit TForm6(QWidget* parent = nullptr);
  QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr;
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
            *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit22 = nullptr,
            *Edit30 = nullptr;
  QLineEdit *Edit23 = nullptr, *Edit24 = nullptr, *Edit25 = nullptr, *Edit26 = nullptr, *Edit27 = nullptr,
            *Edit28 = nullptr;
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  void Zapisz(TRozkazyPisemne& model) const override;

 protected:
  void Wczytaj(const TRozkazyPisemne& model) override;
};

// The archive of written orders: the list in issue order, "Pokaż", "Wyczyść", "Zamknij".
class TForm8 : public QDialog {
 public:
  TForm8(TRozkazyPisemne& model, QWidget* parent = nullptr);
  QListWidget* ListBox1 = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
  bool Pokaz = false;
  // The question before the archive is emptied; unassigned, a message box asks.
  std::function<bool(const QString& pytanie)> PytajOWyczyszczenie;
  // The main menu's "Archiwum rozkazów pisemnych...": lists, shows, and shows the chosen order.
  void Archiwumrozkazwpisemnych1Click();
  void Button1Click();
  void Button2Click();

 private:
  TRozkazyPisemne& model_;
};

}  // namespace lumo
